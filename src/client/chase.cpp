/*
 * Moves the view from the player's eye to a camera outside the body. Chase_Update reads the eye
 * from r_refdef and overwrites it with the camera's place, so r_refdef must hold the eye again
 * before the next call, or the offsets would add up. Both kinds of camera use Chase_TraceLine to
 * stop at the world's walls.
 */
#include "client/chase.h"

#include "client/client.h"
#include "client/view.h"
#include "models/model.h"
#include "server/hull_trace.h"

#include <algorithm>

Cvar chase_active{"chase_active", "0"};

namespace {

constexpr int FIXED_CAMERA = 2;
constexpr float AIM_RANGE = 4096;
constexpr float WALL_CLEARANCE = 0.8f; // of the way to a wall

Cvar chase_back{"chase_back", "100"};
Cvar chase_up{"chase_up", "16"};
Cvar chase_right{"chase_right", "0"};
Cvar chase_yaw{"chase_yaw", "0"};
Cvar chase_roll{"chase_roll", "0"};
Cvar chase_pitch{"chase_pitch", "45"};

Vector3 FarthestPoint(const Vector3& start, const Vector3& end)
{
    return Chase_TraceLine(start, end).value_or(end);
}

void PlaceFixedCamera(const Vector3& eye)
{
    // The offset lies along the world's axes, back on x and right on y, so it does not turn with
    // the player.
    r_refdef.vieworg = FarthestPoint(eye, eye + Vector3{chase_back.value, chase_right.value, chase_up.value});
    r_refdef.viewangles = {chase_pitch.value, chase_yaw.value, chase_roll.value};
}

void PlaceFollowingCamera(const Vector3& eye)
{
    const Axes axes = AnglesToVectors(cl.lerpangles);

    // The spot that the player looks at, relative to the eye. The camera is pitched by it.
    const Vector3 aim = FarthestPoint(eye, eye + axes.forward * AIM_RANGE) - eye;
    // At least 1, so that a wall right at the eye does not leave the pitch to a distance near
    // zero.
    const float distance = std::max(DotProduct(aim, axes.forward), 1.0f);
    // A positive pitch looks down, hence the minus: a spot 100 up and 100 ahead gives -45.
    r_refdef.viewangles[PITCH] = float(-std::atan2(aim.z, distance) * 180 / PI);
    r_refdef.viewangles[YAW] -= chase_yaw.value;

    Vector3 chase_dest = eye - axes.forward * chase_back.value - axes.right * chase_right.value;
    // Replaces the height that the backward step gave, so looking up or down does not raise or
    // sink the camera.
    chase_dest.z = eye.z + chase_up.value;
    const std::optional<Vector3> wall = Chase_TraceLine(eye, chase_dest);
    // With a wall 50 units away the camera stops at 40.
    r_refdef.vieworg = wall ? VectorLerp(eye, *wall, WALL_CLEARANCE) : chase_dest;
}

} // namespace

void Chase_Init()
{
    for (Cvar* variable : {&chase_back, &chase_up, &chase_right, &chase_active, &chase_yaw, &chase_roll, &chase_pitch})
        Cvar_RegisterVariable(*variable);
}

std::optional<Vector3> Chase_TraceLine(const Vector3& start, const Vector3& end)
{
    // With no map loaded nothing is in the way, and callers use the full line.
    if (!cl.worldmodel)
        return std::nullopt;

    const Hull& hull = cl.worldmodel->hulls[0];
    Trace trace = UnobstructedTrace(end);
    SV_RecursiveHullCheck(hull, hull.firstclipnode, 0, 1, start, end, trace);
    // A fraction of 1 means that the line reached its end without a hit.
    return trace.fraction < 1 ? std::optional(trace.end_pos) : std::nullopt;
}

void Chase_Update()
{
    const Vector3 eye = r_refdef.vieworg;
    if (FloatToInt(chase_active.value) == FIXED_CAMERA)
        PlaceFixedCamera(eye);
    else
        PlaceFollowingCamera(eye);
}
