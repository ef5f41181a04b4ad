/*
 * Works out, once a frame, where the entities and the view stand between the last two server
 * messages. CL_RelinkEntities takes one fraction from CL_LerpPoint and hands it to LerpView and
 * then to Relink for the entities. CL_LerpPoint has to run first, because it may move cl.time,
 * which the item spin and the glides read. In the paired arrays index 0 is the newer message and
 * index 1 the older. An optional second stage, AdvanceGlide, eases entities towards the
 * interpolated place using state kept in the entity.
 */
#include "client/relink.h"

#include "client/chase.h"
#include "client/client.h"
#include "client/entity_effects.h"
#include "client/input.h"
#include "client/variables.h"
#include "host/host.h"
#include "models/model.h"
#include "render/efrags.h"
#include "render/variables.h"
#include "server/server.h"

namespace {

constexpr double MAX_LERP_INTERVAL = 0.1; // after a longer gap only its end is interpolated
constexpr double LERP_TOLERANCE = 0.01;   // how far the clock may stray from the interval before it is set
constexpr float TELEPORT_DISTANCE = 100;
constexpr double GLIDE_TIME = 0.1;
constexpr double VIEW_SMOOTHING_TIME = 0.3;
constexpr double ITEM_DEGREES_PER_SECOND = 100;

// The view is smoothed while this lies after host_time.
double view_smoothing_deadline;

void SetClocks(double time)
{
    cl.time = cl.streamtime = time;
}

// How far this frame lies between the last two messages, 0..1. Pulls the clocks into that interval.
float CL_LerpPoint()
{
    double interval = cl.mtime[0] - cl.mtime[1];
    // With no interval to divide by, or with interpolation ruled out, the newest message is shown
    // as it is.
    if (interval == 0 || cl_nolerp.value || cls.timedemo || sv.active) {
        SetClocks(cl.mtime[0]);
        return 1;
    }
    // Messages at 4.0 and 5.0 are treated as 4.9 and 5.0, so a streamtime of 4.95 gives 0.5.
    // mtime[0] stays untouched, since Relink compares it exactly with msgtime.
    if (interval > MAX_LERP_INTERVAL) {
        interval = MAX_LERP_INTERVAL;
        cl.mtime[1] = cl.mtime[0] - interval;
    }

    const double fraction = (cl.streamtime - cl.mtime[1]) / interval;
    // The tolerance is a share of the interval: at 0.1 seconds it allows 1 ms. Within it the
    // clocks are left alone and only the result is clamped.
    if (fraction < -LERP_TOLERANCE)
        SetClocks(cl.mtime[1]);
    else if (!(fraction <= 1 + LERP_TOLERANCE))
        SetClocks(cl.mtime[0]);
    return fraction < 0 ? 0 : fraction < 1 ? float(fraction) : 1;
}

// Turns the short way round.
Vector3 LerpAngles(const Vector3& from, const Vector3& to, float fraction)
{
    // From 350 to 10 the difference of -340 becomes 20, so halfway is 360. The result is not
    // wrapped back into a range.
    Vector3 turn = to - from;
    for (int axis = 0; axis < 3; axis++) {
        if (turn[axis] > 180)
            turn[axis] -= 360;
        else if (turn[axis] < -180)
            turn[axis] += 360;
    }
    return from + turn * fraction;
}

void LerpView(float fraction)
{
    cl.velocity = VectorLerp(cl.mvelocity[1], cl.mvelocity[0], fraction);

    // Attacking suspends the smoothing, so the view then follows cl.viewangles directly. Demos are
    // blended regardless.
    const bool smoothing = view_smoothing_deadline > host_time && !in_attack.HeldOrTapped() && hv_smoothcam.value;
    if (cls.demoplayback || smoothing)
        cl.lerpangles = LerpAngles(cl.mviewangles[1], cl.mviewangles[0], fraction);
    else
        cl.lerpangles = cl.viewangles;
}

// Tested per axis: a move of 90 on all three still counts as walking, though it is about 156 long.
bool Teleported(const Entity& entity)
{
    const Vector3 moved = entity.msg_origins[0] - entity.msg_origins[1];
    return std::abs(moved.x) > TELEPORT_DISTANCE || std::abs(moved.y) > TELEPORT_DISTANCE ||
           std::abs(moved.z) > TELEPORT_DISTANCE;
}

void Interpolate(Entity& entity, float fraction)
{
    // The older message is ignored here, so a newly linked entity does not slide in from a stale
    // place.
    if (entity.forcelink) {
        entity.origin = entity.msg_origins[0];
        entity.angles = entity.msg_angles[0];
        return;
    }
    // A fraction of 1, from a jump or from the clock, also clears the glide state. AdvanceGlide
    // then starts at the new place instead of sliding across the gap.
    if (Teleported(entity))
        fraction = 1;
    if (fraction >= 1)
        CL_ResetLerp(entity);
    entity.origin = VectorLerp(entity.msg_origins[1], entity.msg_origins[0], fraction);
    entity.angles = LerpAngles(entity.msg_angles[1], entity.msg_angles[0], fraction);
}

// Keeps a glide from `from` to `to` aimed at `target`, and returns how far it has come, eased at both ends.
float AdvanceGlide(float& start_time, Vector3& from, Vector3& to, const Vector3& target)
{
    const double elapsed = cl.time - start_time;
    // A start time of 0 marks that no glide exists. With both ends on the target, whatever
    // progress is returned gives the same place.
    if (start_time == 0 || elapsed > 1) {
        from = to = target;
        start_time = float(cl.time);
    }
    // The next glide leaves from the previous target, and this frame still shows that point.
    if (target != to) {
        from = to;
        to = target;
        start_time = float(cl.time);
        return 0;
    }
    if (elapsed > GLIDE_TIME || cl.paused)
        return 1;

    // The clock of a rewound demo can lie before the start.
    const float t = elapsed < 0 ? 0 : float(elapsed / GLIDE_TIME);
    // After 0.025 seconds t is 0.25 and the result 0.15625; at 0.05 seconds it is exactly 0.5.
    return t * t * (3 - 2 * t);
}

void CL_LerpMonsterOrigin(Entity& entity)
{
    // Interpolate rewrites entity.origin from the messages before this runs, so the eased result
    // stored below does not become the next target.
    const float progress = AdvanceGlide(entity.translate_start_time, entity.origin1, entity.origin2, entity.origin);
    entity.origin = VectorLerp(entity.origin1, entity.origin2, progress);
}

void CL_LerpMonsterAngles(Entity& entity)
{
    const float progress = AdvanceGlide(entity.rotate_start_time, entity.angles1, entity.angles2, entity.angles);
    entity.angles = LerpAngles(entity.angles1, entity.angles2, progress);
}

void SpinItem(Entity& item, float angle)
{
    item.angles[YAW] = angle;
    // Adds 0 to 10 units, twice per turn: 10 at 45 degrees, 0 at 135.
    if (cl_bobbing.value)
        item.origin.z += float(std::sin(angle / 90 * PI) + 1) * 5;
}

void Relink(int number, float fraction, float item_angle)
{
    Entity& entity = cl_entities[number];
    if (!entity.model) {
        if (entity.forcelink)
            R_RemoveEfrags(entity);
        return;
    }
    // The newest message did not mention this entity. Without a model, later frames stop at the
    // check above until it is given one again.
    if (entity.msgtime != cl.mtime[0]) {
        CL_ResetLerp(entity);
        entity.model = nullptr;
        return;
    }

    // Saved before Interpolate overwrites it, so that the effects receive both ends of this
    // frame's movement.
    const Vector3 old_origin = entity.origin;
    Interpolate(entity, fraction);
    if (r_interpolate_transform.value) {
        CL_LerpMonsterOrigin(entity);
        CL_LerpMonsterAngles(entity);
    }
    // Done after the glides, which would otherwise take the spin angle as a target to ease
    // towards.
    if (entity.model->flags & MF_ROTATE)
        SpinItem(entity, item_angle);
    CL_EmitEntityEffects(entity, number, old_origin);
    entity.forcelink = false;

    if (number != cl.viewentity || chase_active.value)
        CL_AddVisibleEntity(entity);
}

} // namespace

void CL_RelinkEntities()
{
    const float fraction = CL_LerpPoint();
    LerpView(fraction);

    cl_numvisedicts = 0;
    // Taken from the clock and shared, so items turn in step: at 4.5 seconds 450 degrees becomes
    // 90.
    const float item_angle = WrapAngle(float(std::fmod(ITEM_DEGREES_PER_SECOND * cl.time, 360)));
    for (int number = 1; number < cl.num_entities; number++)
        Relink(number, fraction, item_angle);
}

void CL_ResetLerp(Entity& entity)
{
    entity.frame_start_time = 0;
    entity.frame_interval = -1;
    entity.pose1 = entity.pose2;
    // Zero start times tell AdvanceGlide to begin afresh.
    entity.translate_start_time = entity.rotate_start_time = 0;
    entity.origin1 = entity.origin2 = entity.angles1 = entity.angles2 = {};
}

// With turns at 10.0, 10.1 and 10.2 after a long rest, the deadline becomes 9.7, then 10.1, then
// 10.5. Only the third lies after host_time and starts smoothing.
void CL_SetViewAngles(const Vector3& angles)
{
    cl.viewangles = angles;
    if (cls.demoplayback)
        return;

    cl.mviewangles[1] = cl.mviewangles[0];
    cl.mviewangles[0] = angles;

    // Each turn that follows closely moves the deadline a step on, so a lone one, as of a teleport, is never smoothed.
    if (view_smoothing_deadline > host_time - VIEW_SMOOTHING_TIME)
        view_smoothing_deadline = host_time + VIEW_SMOOTHING_TIME;
    else if (view_smoothing_deadline > host_time - 2 * VIEW_SMOOTHING_TIME)
        view_smoothing_deadline = host_time;
    else
        view_smoothing_deadline = host_time - VIEW_SMOOTHING_TIME;
}
