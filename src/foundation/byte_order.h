// Conversions between the machine's byte order and that of files and packets. Each is its own inverse.
#pragma once

#include <bit>
#include <cstdint>

constexpr bool com_bigendian = std::endian::native == std::endian::big;

constexpr int16_t ShortSwap(int16_t value)
{
    return int16_t(__builtin_bswap16(uint16_t(value)));
}

constexpr int32_t LongSwap(int32_t value)
{
    return int32_t(__builtin_bswap32(uint32_t(value)));
}

constexpr int16_t LittleShort(int16_t value)
{
    return com_bigendian ? ShortSwap(value) : value;
}

constexpr int32_t LittleLong(int32_t value)
{
    return com_bigendian ? LongSwap(value) : value;
}

constexpr float LittleFloat(float value)
{
    return std::bit_cast<float>(LittleLong(std::bit_cast<int32_t>(value)));
}

constexpr int16_t BigShort(int16_t value)
{
    return com_bigendian ? value : ShortSwap(value);
}

constexpr int32_t BigLong(int32_t value)
{
    return com_bigendian ? value : LongSwap(value);
}
