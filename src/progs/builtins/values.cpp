// Builtins that compute with numbers and vectors.

#include "foundation/random.h"
#include "foundation/text.h"
#include "progs/builtins/functions.h"
#include "progs/edict_text.h"

namespace {

// Both conversions to text share this buffer, so converting a vector also overwrites the text of
// an earlier float.
char pr_string_temp[128];

// From 0 to 359.
float WholeDegrees(double y, double x)
{
    const int degrees = FloatToInt(std::atan2(y, x) * 180 / PI);
    // An angle of -90 becomes 270.
    return float(degrees < 0 ? degrees + 360 : degrees);
}

bool IsVertical(const Vector3& direction)
{
    return direction.x == 0 && direction.y == 0;
}

float Yaw(const Vector3& direction)
{
    // Straight up or down has no yaw, so 0 is chosen. Without the check, atan2 would give 180 for
    // an x of -0.
    return IsVertical(direction) ? 0 : WholeDegrees(direction.y, direction.x);
}

float Pitch(const Vector3& direction)
{
    // The null vector ends up here too. Its z is not above 0, so it gets 270, the same as straight
    // down.
    if (IsVertical(direction))
        return direction.z > 0 ? 90 : 270;
    // The height is set against the horizontal length: (3, 4, 5) has a horizontal length of 5, so
    // it rises at 45 degrees.
    return WholeDegrees(direction.z, VectorLength({direction.x, direction.y, 0}));
}

} // namespace

void PF_random()
{
    PF_ReturnFloat(float(COM_Random()) / RANDOM_MAX);
}

void PF_round()
{
    // Adding 0 turns -0 into 0, which the branch opcodes would take for true.
    PF_ReturnFloat(std::round(PF_Float(0)) + 0.0f);
}

void PF_floor()
{
    PF_ReturnFloat(std::floor(PF_Float(0)));
}

void PF_ceil()
{
    PF_ReturnFloat(std::ceil(PF_Float(0)));
}

void PF_abs()
{
    PF_ReturnFloat(std::fabs(PF_Float(0)));
}

void PF_normalize()
{
    Vector3 vector = PF_Vector(0);
    // A vector without length has no direction, and the result is then the null vector.
    PF_ReturnVector(VectorNormalize(vector) == 0 ? Vector3{} : vector);
}

void PF_vector_length()
{
    PF_ReturnFloat(VectorLength(PF_Vector(0)));
}

void PF_vector_to_yaw()
{
    PF_ReturnFloat(Yaw(PF_Vector(0)));
}

void PF_vector_to_angles()
{
    const Vector3 direction = PF_Vector(0);
    PF_ReturnVector({Pitch(direction), Yaw(direction), 0});
}

void PF_angle_vectors()
{
    const Axes axes = AnglesToVectors(PF_Vector(0));
    pr_globals->vec_forward = axes.forward;
    pr_globals->vec_right = axes.right;
    pr_globals->vec_up = axes.up;
}

void PF_float_to_string()
{
    const double value = PF_Float(0);
    // Whole numbers are written without a fraction, so 5 gives "5". Others get one decimal and are
    // padded to five characters: 2.5 gives "  2.5", with two leading spaces.
    if (value == FloatToInt(value))
        COM_FormatString(pr_string_temp, "%d", FloatToInt(value));
    else
        COM_FormatString(pr_string_temp, "%5.1f", value);
    PF_ReturnWord(PR_StringValue(pr_string_temp));
}

void PF_vector_to_string()
{
    COM_CopyString(pr_string_temp, PR_ValueToText(ProgsType::Vector, pr_globals->arguments[0]));
    PF_ReturnWord(PR_StringValue(pr_string_temp));
}
