// One pass over the world from one eye: its frustum, its matrices and its share of the depth buffer.
#pragma once

#include "foundation/math.h"

#include <array>

struct Leaf;

using GLMatrix = std::array<float, 16>;

struct DepthRange {
    float min, max;
};

extern int r_framecount; // counts scenes; whatever carries this stamp is part of the present one
extern Leaf* r_viewleaf;
extern Leaf* r_oldviewleaf;
extern GLMatrix r_world_matrix;
extern float gl_depthmin, gl_depthmax;   // as R_SetDepthRange left them
extern int r_brush_polys, r_alias_polys; // for r_speeds

// Everything but the weapon, translucent water, the mirror and the view blend.
void R_RenderScene();

// Takes r_origin and its axes from r_refdef.
void R_PlaceEye();

// Starts the model-view matrix with the world's axes: x ahead, y to the left, z up.
void R_LoadEyeAxes();

void R_SetDepthRange(DepthRange range, unsigned depth_function);

// True when the shape lies wholly outside the frustum.
bool R_CullBox(const Vector3& mins, const Vector3& maxs);
bool R_CullSphere(const Vector3& centre, float radius);

// Multiplies the model-view matrix.
void R_RotateForEntity(const Vector3& origin, const Vector3& angles);

// Positive in front of the plane.
inline float R_PlaneDistance(const Vector3& point, const Plane& plane)
{
    return DotProduct(point, plane.normal) - plane.dist;
}

// Which of `count` steps an animation shows after `steps` of them, a number that may be anything.
inline int R_AnimationStep(double steps, int count)
{
    const int step = FloatToInt(steps) % count;
    return step < 0 ? step + count : step;
}

// Textures, skins and light styles all change at this rate.
constexpr int ANIMATION_STEPS_PER_SECOND = 10;
