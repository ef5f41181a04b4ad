// What the server's tests compare with.
#pragma once

#include "gamedata/bytes.h"

#include <gmock/gmock.h>

inline void PrintTo(const Vector3& v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

// Holds when the two points are less than 0.01 apart, so small rounding errors do not matter.
MATCHER_P3(IsAt, x, y, z, "")
{
    return VectorLength(arg - Vector3{float(x), float(y), float(z)}) < 0.01;
}

inline gamedata::Bytes BytesOf(std::span<const uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}
