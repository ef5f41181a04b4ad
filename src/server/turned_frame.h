// Carrying vectors between the world and a turned model. Seen from inside, a model's axes are forward, left and up.
#pragma once

#include "foundation/math.h"

inline Vector3 IntoFrame(const Axes& frame, const Vector3& v)
{
    return {DotProduct(v, frame.forward), -DotProduct(v, frame.right), DotProduct(v, frame.up)};
}

inline Vector3 OutOfFrame(const Axes& frame, const Vector3& v)
{
    return frame.forward * v.x - frame.right * v.y + frame.up * v.z;
}
