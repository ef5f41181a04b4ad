// The moves that all kinds of physics are built from: falling, sliding along surfaces, and being pushed.
#pragma once

#include "server/hull_trace.h"

constexpr float STEP_HEIGHT = 18;

// What stopped a slide.
constexpr int BLOCKED_BY_FLOOR = 1;
constexpr int BLOCKED_BY_WALL = 2; // or by a step
constexpr int BLOCKED_IN_SOLID = 3;
constexpr int BLOCKED_IN_CORNER = 7;

// Whether the surface that was hit is level enough to stand on.
inline bool HitFloor(const Trace& trace)
{
    return trace.plane.normal.z > 0.7;
}

// Repairs a velocity or origin that is not finite, and limits each axis to sv_maxvelocity.
void SV_CheckVelocity(Edict& edict);

void SV_AddGravity(Edict& edict);

// Takes away the part of the velocity that goes into the surface; an overbounce above 1 reflects some of it.
Vector3 SV_ClipVelocity(const Vector3& velocity, const Vector3& normal, float overbounce);

// Slides the edict along its velocity for `time` seconds, and returns BLOCKED_ bits. The last wall that it hit goes
// to `steptrace`, when given. The caller relinks.
int SV_FlyMove(Edict& edict, float time, Trace* steptrace = nullptr);

// Moves the edict as far along `push` as it can go, relinks it, and runs the touches.
Trace SV_PushEntity(Edict& edict, const Vector3& push);

// Marks the edict as standing when the trace ended on a brush; nobody stands on a box.
void SV_LandOnBrush(Edict& edict, const Trace& trace);
