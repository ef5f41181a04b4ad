/*
 * Steers a player for one frame by rewriting the velocity and angles of its entity from the
 * command. SV_ClientThink fades the view punch, poses the body and then picks one way of moving:
 * water jump, free flight, swimming, or the shared path for ground and air. The movers turn the
 * command into a wished direction and a capped speed, and except in noclip and water jumps they
 * close the gap to it gradually through SpeedUp. Rates are per second and scaled by
 * host_frametime.
 */
#include "server/steering.h"

#include "host/host.h"
#include "host/local_player.h"
#include "server/entity_kinds.h"
#include "server/server.h"
#include "server/world.h"

#include <algorithm>

namespace {

constexpr float PUNCH_DECAY = 10; // degrees per second
constexpr float BODY_ROLL = 4;    // times the roll of the view
constexpr float AIR_CONTROL_SPEED = 30;
constexpr float SINK_SPEED = 60;
constexpr float SWIM_FACTOR = 0.7f;
constexpr float EDGE_LOOKAHEAD = 16;
constexpr float EDGE_DEPTH = 34;

// Where the player wants to go, and how fast it may.
struct Wish {
    Vector3 wishdir;
    float wishspeed;
};

// VectorNormalize shortens its argument in place and returns the old length, so the copy becomes
// the direction. Asking for (400, 300, 0) with a limit of 320 gives (0.8, 0.6, 0) and 320.
Wish LimitedWish(Vector3 velocity)
{
    const float speed = VectorNormalize(velocity);
    return {velocity, std::min(speed, sv_maxspeed.value)};
}

float PerFrame(float rate)
{
    return float(rate * host_frametime);
}

// Gains speed along the wish, but no more than is missing.
void SpeedUp(Vector3& velocity, const Vector3& wishdir, float wishspeed, float missing)
{
    // With sv_accelerate 10, a wish of 320 and a frame of 0.01 seconds, the gain is at most 32. If
    // 5 is missing, 5 is added, so the wish is not overshot.
    if (missing > 0)
        velocity += wishdir * std::min(PerFrame(sv_accelerate.value * wishspeed), missing);
}

void SV_Accelerate(Vector3& velocity, const Vector3& wishdir, float wishspeed)
{
    // Just the part of the velocity that points along the wish counts as speed already reached;
    // sideways motion is ignored.
    SpeedUp(velocity, wishdir, wishspeed, wishspeed - DotProduct(velocity, wishdir));
}

// In the air the player answers as quickly, but only up to a low speed.
void SV_AirAccelerate(Vector3& velocity, const Vector3& wishdir, float wishspeed)
{
    // The cap limits what is missing, not the rate, which still follows the full wish. Moving at
    // 20 along a wish of 320 leaves 10 to gain here, but 300 on the ground.
    SpeedUp(velocity, wishdir, wishspeed, std::min(wishspeed, AIR_CONTROL_SPEED) - DotProduct(velocity, wishdir));
}

// Takes `loss` off a speed by scaling the velocity; returns the speed that is left.
float SlowDown(Vector3& velocity, float speed, float loss)
{
    // A loss larger than the speed stops the motion instead of reversing it. The check for zero
    // avoids a division by zero.
    const float left = std::max(0.0f, speed - loss);
    if (speed != 0)
        velocity *= left / speed;
    return left;
}

void SV_UserFriction(Edict& player)
{
    EntityFields& fields = player.fields;
    const Vector3 level_velocity = {fields.velocity.x, fields.velocity.y, 0};
    const float speed = VectorLength(level_velocity);
    if (speed == 0)
        return;

    // A point EDGE_LOOKAHEAD units ahead in the direction of motion, at the height of the player's
    // feet.
    const Vector3 ahead = fields.origin + level_velocity / speed * EDGE_LOOKAHEAD + Vector3{0, 0, fields.mins.z};
    // A fraction of 1 means that the trace met no brush within EDGE_DEPTH, so there is a drop
    // ahead and edgefriction applies.
    const bool near_edge = SV_TraceFloor(ahead, EDGE_DEPTH, player).fraction == 1;
    const float friction = near_edge ? sv_friction.value * edgefriction.value : sv_friction.value;
    // Below sv_stopspeed the loss no longer shrinks with the speed, so a slow player comes to a
    // halt. At speed 20, with stopspeed 100, friction 4 and a 0.01 second frame, the loss is 4
    // instead of 0.8.
    SlowDown(fields.velocity, speed, PerFrame(std::max(speed, sv_stopspeed.value) * friction));
}

Vector3 AskedVelocity(const Vector3& angles, float forwardmove, float sidemove)
{
    const Axes axes = AnglesToVectors(angles);
    return axes.forward * forwardmove + axes.right * sidemove;
}

void SV_AirMove(Edict& player, const UserCmd& cmd)
{
    EntityFields& fields = player.fields;
    const bool just_teleported = sv.time < fields.teleport_time; // must not back into the teleporter
    const float forwardmove = just_teleported ? std::max(cmd.forwardmove, 0.0f) : cmd.forwardmove;
    Vector3 asked = AskedVelocity(fields.angles, forwardmove, cmd.sidemove);
    // A walker gets no upward wish. For other move types the up key replaces whatever height the
    // pitch of the body gave.
    asked.z = FloatToInt(fields.move_type) == MOVETYPE_WALK ? 0 : cmd.upmove;
    const auto [wishdir, wishspeed] = LimitedWish(asked);

    if (fields.move_type == MOVETYPE_NOCLIP) {
        fields.velocity = wishdir * wishspeed;
    } else if (HasFlag(player, FL_ONGROUND)) {
        // Friction comes first, so that SV_Accelerate measures what is missing after the loss.
        SV_UserFriction(player);
        SV_Accelerate(fields.velocity, wishdir, wishspeed);
    } else {
        SV_AirAccelerate(fields.velocity, wishdir, wishspeed);
    }
}

void SV_WaterMove(EntityFields& fields, const UserCmd& cmd)
{
    Vector3 asked = AskedVelocity(fields.view_angle, cmd.forwardmove, cmd.sidemove);
    const bool idle = !cmd.forwardmove && !cmd.sidemove && !cmd.upmove;
    // Without any input the player drifts down: a wish of 60 becomes 42 after SWIM_FACTOR, if
    // sv_maxspeed allows 60.
    asked.z += idle ? -SINK_SPEED : cmd.upmove;
    auto [wishdir, wishspeed] = LimitedWish(asked);
    wishspeed *= SWIM_FACTOR;

    const float speed = VectorLength(fields.velocity);
    const float left = SlowDown(fields.velocity, speed, PerFrame(speed * sv_friction.value));
    // Unlike on land, the whole remaining speed is subtracted, whatever its direction. A swimmer
    // already faster than the wish gains nothing and turns only as friction slows it.
    SpeedUp(fields.velocity, wishdir, wishspeed, wishspeed - left);
}

// Flies where the player looks, without inertia.
void SV_NoclipMove(EntityFields& fields, const UserCmd& cmd)
{
    Vector3 asked = AskedVelocity(fields.view_angle, cmd.forwardmove, cmd.sidemove);
    asked.z += cmd.upmove * 2;
    const auto [wishdir, wishspeed] = LimitedWish(asked);
    fields.velocity = wishdir * wishspeed;
}

// While it hops out of the water, the game logic steers.
void SV_WaterJump(Edict& player)
{
    EntityFields& fields = player.fields;
    // The hop ends when its time runs out or the player has left the water. The horizontal
    // velocity is still set in that last frame; the vertical part is left to the physics.
    if (sv.time > fields.teleport_time || fields.water_level == 0) {
        ClearFlag(player, FL_WATERJUMP);
        fields.teleport_time = 0;
    }
    fields.velocity.x = fields.move_dir.x;
    fields.velocity.y = fields.move_dir.y;
}

void SV_DropPunchAngle(Vector3& punch)
{
    const float size = VectorNormalize(punch);
    // Shortens the punch without turning it: 4 degrees become 3 after a frame of 0.1 seconds.
    punch *= std::max(0.0f, size - PerFrame(PUNCH_DECAY));
}

// The body leans into turns and shows a third of the view's pitch.
void PoseBody(EntityFields& fields)
{
    fields.angles[ROLL] = Host_StrafeRoll(fields.angles, fields.velocity) * BODY_ROLL;
    // While fix_angle is set, the entity's own pitch and yaw stand, and the client's view must not
    // overwrite them.
    if (!fields.fix_angle) {
        const Vector3 view = fields.view_angle + fields.punch_angle;
        // The body's pitch has the opposite sign to the view's: a view pitch of 30 gives -10.
        fields.angles[PITCH] = -view[PITCH] / 3;
        fields.angles[YAW] = view[YAW];
    }
}

} // namespace

void SV_ClientThink(Edict& player, const UserCmd& cmd)
{
    EntityFields& fields = player.fields;
    if (fields.move_type == MOVETYPE_NONE)
        return;
    // The punch fades for dead players too, so this comes before the health check.
    SV_DropPunchAngle(fields.punch_angle);
    if (fields.health <= 0)
        return;
    PoseBody(fields);

    const bool noclip = fields.move_type == MOVETYPE_NOCLIP;
    if (HasFlag(player, FL_WATERJUMP))
        SV_WaterJump(player);
    else if (noclip && sv_altnoclip.value)
        SV_NoclipMove(fields, cmd);
    else if (!noclip && fields.water_level >= WATER_LEVEL_WAIST)
        SV_WaterMove(fields, cmd);
    else
        SV_AirMove(player, cmd);
}
