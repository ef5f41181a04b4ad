/*
 * Supplies the shared movement steps: limiting and accelerating a velocity, clipping it against a
 * surface, and moving an edict through the world. SV_FlyMove traces, notes what it hit, runs the
 * touch, bends the velocity and repeats with the time that is left, while SV_PushEntity makes a
 * single trace and leaves any bounce to its caller. Both write the edict's origin directly, but
 * only SV_PushEntity relinks. Touch functions run in the middle of these moves and may free the
 * edict, so its state has to be checked again afterwards.
 */
#include "server/motion.h"

#include "foundation/console.h"
#include "host/host.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/entity_kinds.h"
#include "server/server.h"
#include "server/world.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int MAX_BUMPS = 4; // each adds at most one plane to slide along
constexpr double STOP_EPSILON = 0.1;

void RepairIfNotFinite(float& value, const char* what, const Edict& edict)
{
    if (std::isfinite(value))
        return;
    Con_Printf("Got a NaN %s on %s\n", what, PR_String(edict.fields.classname));
    value = 0;
}

// A velocity that follows one of the planes without entering the others.
std::optional<Vector3> SlideAlongOne(const Vector3& velocity, std::span<const Vector3> normals)
{
    for (const Vector3& normal : normals) {
        const Vector3 clipped = SV_ClipVelocity(velocity, normal, 1);
        const auto is_entered = [&](const Vector3& other) {
            // The plane that was clipped against is left out by address, as rounding could leave
            // the result pointing slightly into it. Moving exactly parallel to another plane is
            // allowed.
            return &other != &normal && DotProduct(clipped, other) < 0;
        };
        if (std::none_of(normals.begin(), normals.end(), is_entered))
            return clipped;
    }
    return std::nullopt;
}

Vector3 SlideAlongCrease(const Vector3& velocity, const Vector3& normal, const Vector3& other_normal)
{
    const Vector3 crease = CrossProduct(normal, other_normal);
    // Keeps only the motion along the line where two planes meet. For a floor (0,0,1) and a wall
    // (1,0,0) the crease is (0,1,0), so a velocity of (100,50,-20) becomes (0,50,0).
    return crease * DotProduct(crease, velocity);
}

int NoteSurface(Edict& edict, const Trace& trace, Trace* steptrace)
{
    if (HitFloor(trace)) {
        SV_LandOnBrush(edict, trace);
        return BLOCKED_BY_FLOOR;
    }
    // Ceilings and slopes too steep to stand on set no bit; only an exactly vertical surface
    // counts as a wall.
    if (trace.plane.normal.z != 0)
        return 0;
    if (steptrace)
        *steptrace = trace;
    return BLOCKED_BY_WALL;
}

int MoveKindOf(const EntityFields& fields)
{
    if (fields.move_type == MOVETYPE_FLYMISSILE)
        return MOVE_MISSILE;
    return fields.solid == SOLID_TRIGGER || fields.solid == SOLID_NOT ? MOVE_NOMONSTERS : MOVE_NORMAL;
}

} // namespace

void SV_CheckVelocity(Edict& edict)
{
    const float limit = sv_maxvelocity.value;
    for (int axis = 0; axis < 3; axis++) {
        float& speed = edict.fields.velocity[axis];
        // The repair has to precede the limit: a NaN fails every comparison and would pass through
        // the clamp unchanged.
        RepairIfNotFinite(speed, "velocity", edict);
        RepairIfNotFinite(edict.fields.origin[axis], "origin", edict);
        speed = speed > limit ? limit : std::max(speed, -limit);
    }
}

void SV_AddGravity(Edict& edict)
{
    const float* gravity = ED_ExtensionField(edict, fieldofs_gravity);
    // An edict without the field, or with zero in it, gets normal gravity. At 800 and a frame of
    // 0.05 seconds, the vertical speed drops by 40.
    const float factor = gravity && *gravity ? *gravity : 1;
    edict.fields.velocity.z -= float(factor * sv_gravity.value * host_frametime);
}

Vector3 SV_ClipVelocity(const Vector3& velocity, const Vector3& normal, float overbounce)
{
    // Falling at 100 onto a level floor, an overbounce of 1 leaves 0 and one of 1.5 leaves 50
    // upward.
    Vector3 clipped = velocity - normal * (DotProduct(velocity, normal) * overbounce);
    for (int axis = 0; axis < 3; axis++) {
        // Tiny remainders are cut to zero so that a resting edict does not creep.
        if (std::abs(clipped[axis]) < STOP_EPSILON)
            clipped[axis] = 0;
    }
    return clipped;
}

void SV_LandOnBrush(Edict& edict, const Trace& trace)
{
    if (trace.ent && trace.ent->fields.solid == SOLID_BSP)
        SetOnGround(edict, *trace.ent);
}

int SV_FlyMove(Edict& edict, float time, Trace* steptrace)
{
    Vector3& origin = edict.fields.origin;
    Vector3& velocity = edict.fields.velocity;
    const Vector3 first_velocity = velocity;
    Vector3 base_velocity = velocity; // at the last point where the move made headway
    Vector3 normals[MAX_BUMPS];       // of the surfaces met since then
    size_t num_normals = 0;
    int blocked = 0;

    for (int bump = 0; bump < MAX_BUMPS && velocity != Vector3{}; bump++) {
        const Trace trace = SV_TraceEntity(edict, origin, origin + velocity * time);
        if (trace.all_solid) {
            velocity = {};
            return BLOCKED_IN_SOLID;
        }
        if (trace.fraction > 0) {
            // Having moved, the edict has left the earlier planes behind, so they no longer limit
            // it and clipping starts afresh from the present velocity.
            origin = trace.end_pos;
            base_velocity = velocity;
            num_normals = 0;
        }
        if (trace.fraction == 1)
            break;
        if (!trace.ent)
            Sys_Error("SV_FlyMove: !trace.ent");

        blocked |= NoteSurface(edict, trace, steptrace);
        SV_Impact(edict, *trace.ent);
        if (edict.free)
            break;

        // A hit a quarter of the way through 0.1 seconds leaves 0.075 for the next pass.
        time -= time * trace.fraction;
        normals[num_normals++] = trace.plane.normal;
        // Clipping starts from `base_velocity` rather than the last result, so that errors and
        // losses from earlier planes at this point do not add up. If no single plane will do, two
        // planes leave their crease, and more than two stop the edict.
        if (const auto along_one = SlideAlongOne(base_velocity, {normals, num_normals})) {
            velocity = *along_one;
        } else if (num_normals == 2) {
            velocity = SlideAlongCrease(velocity, normals[0], normals[1]);
        } else {
            velocity = {};
            return BLOCKED_IN_CORNER;
        }

        // Turning back would make it jitter in a sloped corner.
        if (DotProduct(velocity, first_velocity) <= 0)
            velocity = {};
    }
    return blocked;
}

Trace SV_PushEntity(Edict& edict, const Vector3& push)
{
    EntityFields& fields = edict.fields;
    const Trace trace = SV_TraceEntity(edict, fields.origin, fields.origin + push, MoveKindOf(fields));
    // The origin is stored and linked before the touch runs, so the game logic sees the edict
    // where it ended up.
    fields.origin = trace.end_pos;
    SV_LinkEdict(edict, true);
    if (trace.ent)
        SV_Impact(edict, *trace.ent);
    return trace;
}
