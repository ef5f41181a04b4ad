// Vectors, angles and planes.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

constexpr double PI = 3.14159265358979323846;

// The components of a Vector3 that holds angles, in degrees.
constexpr int PITCH = 0;
constexpr int YAW = 1;
constexpr int ROLL = 2;

// Three packed floats, without initialisers so that it can lie in records on the hunk and in game-logic memory.
struct Vector3 {
    float x, y, z;

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    const float* data() const { return &x; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3 operator*(float scale) const { return {x * scale, y * scale, z * scale}; }
    constexpr Vector3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vector3& operator+=(const Vector3& v) { return *this = *this + v; }
    constexpr Vector3& operator-=(const Vector3& v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float scale) { return *this = *this * scale; }
    constexpr bool operator==(const Vector3&) const = default;
};

constexpr Vector3 operator*(float scale, const Vector3& v)
{
    return v * scale;
}

constexpr float DotProduct(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vector3 CrossProduct(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr Vector3 VectorLerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

constexpr Vector3 VectorMultiplyAdd(const Vector3& a, float scale, const Vector3& b)
{
    return a + scale * b;
}

inline float VectorLength(const Vector3& v)
{
    return std::sqrt(DotProduct(v, v));
}

// Returns the old length. A zero vector stays zero.
inline float VectorNormalize(Vector3& v)
{
    const float length = VectorLength(v);
    if (length != 0)
        v *= 1 / length;
    return length;
}

// Truncates toward zero like a cast, but is defined for every input: NaN gives 0 and huge values saturate.
constexpr int FloatToInt(double value)
{
    using Limits = std::numeric_limits<int>;
    if (value > Limits::min() && value < Limits::max())
        return static_cast<int>(value);
    return value > 0 ? Limits::max() : value < 0 ? Limits::min() : 0;
}

constexpr double DegreesToRadians(double degrees)
{
    return degrees * (PI / 180);
}

// Into 0 <= angle < 360, in steps of 1/65536 of a turn.
float WrapAngle(float degrees);

struct Axes {
    Vector3 forward, right, up;
};
Axes AnglesToVectors(const Vector3& angles);

struct Plane {
    Vector3 normal;
    float dist;
    uint8_t type;     // the axis that the plane is perpendicular to, or PLANE_NON_AXIAL and above
    uint8_t signbits; // bit i is set when normal[i] is negative
};
constexpr int PLANE_NON_AXIAL = 3;

constexpr int SIDE_FRONT = 1;
constexpr int SIDE_BACK = 2;
constexpr int SIDE_BOTH = SIDE_FRONT | SIDE_BACK;

// The sides of the plane that the box reaches. Callers have a cheaper test for axial planes.
int BoxOnPlaneSide(const Vector3& mins, const Vector3& maxs, const Plane& plane);

// Fills `floats` with the numbers of the text, then zeros; returns how many were read. Replaces the command arguments.
int ParseFloats(const char* text, std::span<float> floats);
