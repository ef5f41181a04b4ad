/*
 * Holds the larger vector and angle helpers, plus a parser that reads numbers through the
 * console's tokenizer.
 */
#include "foundation/math.h"

#include "foundation/command.h"
#include "foundation/system.h"

#include <algorithm>
#include <cstdlib>

float WrapAngle(float degrees)
{
    // The mask wraps negative angles too: -90 becomes -16384 steps, masked to 49152, which is 270
    // degrees.
    return float(360.0 / 65536 * (FloatToInt(degrees * (65536 / 360.0)) & 65535));
}

Axes AnglesToVectors(const Vector3& angles)
{
    // A positive pitch looks down. With all angles zero, forward is +x, right is -y and up is +z.
    const auto sine = [&](int axis) { return float(std::sin(DegreesToRadians(angles[axis]))); };
    const auto cosine = [&](int axis) { return float(std::cos(DegreesToRadians(angles[axis]))); };
    const float sp = sine(PITCH), cp = cosine(PITCH);
    const float sy = sine(YAW), cy = cosine(YAW);
    const float sr = sine(ROLL), cr = cosine(ROLL);

    return {
        .forward = {cp * cy, cp * sy, -sp},
        .right = {-sr * sp * cy + cr * sy, -sr * sp * sy - cr * cy, -sr * cp},
        .up = {cr * sp * cy + sr * sy, cr * sp * sy - sr * cy, cr * cp},
    };
}

int BoxOnPlaneSide(const Vector3& mins, const Vector3& maxs, const Plane& plane)
{
    if (plane.signbits > 7)
        Sys_Error("BoxOnPlaneSide:  Bad signbits");

    // The corner farthest along the normal takes maxs where the normal is positive and mins where
    // it is negative. Testing it and its opposite is enough: for normal +x, dist 5 and a box from
    // x 2 to 8, both tests hold, giving SIDE_BOTH.
    Vector3 far = maxs;
    Vector3 near = mins;
    for (int axis = 0; axis < 3; axis++) {
        if (plane.signbits & (1 << axis))
            std::swap(far[axis], near[axis]);
    }
    return (DotProduct(plane.normal, far) >= plane.dist ? SIDE_FRONT : 0) |
           (DotProduct(plane.normal, near) < plane.dist ? SIDE_BACK : 0);
}

int ParseFloats(const char* text, std::span<float> floats)
{
    if (!text)
        Sys_Error("ParseFloats() wrong params");
    // Returns before tokenizing, so the current command arguments survive.
    if (floats.empty())
        return 0;

    Cmd_TokenizeString(text);
    const int wanted = int(floats.size());
    for (int i = 0; i < wanted; i++)
        floats[i] = float(std::atof(Cmd_Argv(i)));
    return std::min(wanted, Cmd_Argc());
}
