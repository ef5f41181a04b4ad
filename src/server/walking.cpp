/*
 * Moves a walking player through one frame. SV_Physics_Walk finds the water level, applies
 * gravity, frees the player if it is stuck and then calls SV_WalkMove. That makes a plain move
 * first and, if a wall stops it, repeats the move from a step higher, keeping the second result
 * when it ends on a floor. The helpers change the entity's origin and velocity directly, so
 * whoever tries a move has to save and restore them.
 */
#include "server/walking.h"

#include "host/host.h"
#include "server/entity_kinds.h"
#include "server/motion.h"
#include "server/server.h"
#include "server/world.h"

namespace {

constexpr float NO_PROGRESS = 0.03125f;
constexpr float UNSTICK_TIME = 0.1f;
constexpr float UNSTICK_PROGRESS = 4;
constexpr Vector3 UNSTICK_NUDGES[] = {{2, 0, 0}, {0, 2, 0},  {-2, 0, 0}, {0, -2, 0},
                                      {2, 2, 0}, {-2, 2, 0}, {2, -2, 0}, {-2, -2, 0}};

float HorizontalProgress(const Vector3& from, const Vector3& to)
{
    return std::fmax(std::abs(to.x - from.x), std::abs(to.y - from.y));
}

// On failure the origin stays at the rejected spot; the caller has to try another or put the old
// one back.
bool TryPosition(Edict& player, const Vector3& origin)
{
    player.fields.origin = origin;
    if (SV_TestEntityPosition(player))
        return false;
    SV_LinkEdict(player, true);
    return true;
}

// Frees a player that something has left inside solid: back to the last good spot, or else to one nearby.
void SV_CheckStuck(Edict& player)
{
    const Vector3 origin = player.fields.origin;
    if (!SV_TestEntityPosition(player)) {
        // Each frame that starts clear of solid renews the spot to return to.
        player.fields.old_origin = origin;
        return;
    }
    if (TryPosition(player, player.fields.old_origin))
        return;

    // Tries the lowest height first, with nine spots at each, so the player is lifted no more than
    // needed.
    for (int z = 0; z < STEP_HEIGHT; z++) {
        for (int x = -1; x <= 1; x++) {
            for (int y = -1; y <= 1; y++) {
                if (TryPosition(player, origin + Vector3{float(x), float(y), float(z)}))
                    return;
            }
        }
    }
    player.fields.origin = origin;
}

// Sets the water level and type, and tells whether the player swims.
bool SV_CheckWater(Edict& player)
{
    EntityFields& fields = player.fields;
    const float feet = fields.mins.z + 1;
    const float waist = (fields.mins.z + fields.maxs.z) * 0.5f;
    const float eyes = fields.view_offset.z;

    fields.water_level = 0;
    fields.water_type = CONTENTS_EMPTY;
    // Goes up from the feet and stops at the first dry height, so the level is 0 to 3. Water at
    // the waist but not at the eyes gives 2.
    for (float height : {feet, waist, eyes}) {
        const int contents = SV_PointContents(fields.origin + Vector3{0, 0, height});
        // Liquids have contents of CONTENTS_WATER or lower, so a greater value means no liquid
        // here.
        if (contents > CONTENTS_WATER)
            break;
        // The type is that of the liquid at the feet.
        if (fields.water_level == 0)
            fields.water_type = float(contents);
        fields.water_level++;
    }
    return fields.water_level >= WATER_LEVEL_WAIST;
}

// The more squarely the player faces a wall, the slower the slide along it.
void SV_WallFriction(Edict& player, const Trace& wall)
{
    const Vector3& normal = wall.plane.normal;
    // Friction starts when the view is within 60 degrees of straight into the wall. Head on, the
    // product is -1 and facing is -0.5, so half of the speed along the wall is left; at -0.5
    // facing is 0 and nothing is lost.
    const float facing = DotProduct(normal, AnglesToVectors(player.fields.view_angle).forward) + 0.5f;
    if (facing >= 0)
        return;

    Vector3& velocity = player.fields.velocity;
    const Vector3 along = velocity - normal * DotProduct(normal, velocity);
    velocity.x = along.x * (1 + facing);
    velocity.y = along.y * (1 + facing);
}

// Rounding can catch a player on a seam between planes; a nudge to some side usually gets past it.
int SV_TryUnstick(Edict& player, const Vector3& level_velocity)
{
    EntityFields& fields = player.fields;
    const Vector3 start = fields.origin;
    for (const Vector3& nudge : UNSTICK_NUDGES) {
        SV_PushEntity(player, nudge);
        // Each try needs the full velocity again, because the move before may have changed it.
        fields.velocity = level_velocity;
        const int blocked = SV_FlyMove(player, UNSTICK_TIME);
        // The distance includes the nudge itself, so more than 4 units means that the player
        // really got away.
        if (HorizontalProgress(start, fields.origin) > UNSTICK_PROGRESS)
            return blocked;
        fields.origin = start;
    }
    fields.velocity = {};
    return BLOCKED_IN_CORNER;
}

bool MayStepUp(const Edict& player, bool was_on_ground)
{
    // In mid-air a player cannot climb, unless it is touching water.
    return (was_on_ground || player.fields.water_level != 0) && player.fields.move_type == MOVETYPE_WALK &&
           !sv_nostep.value && !HasFlag(player, FL_WATERJUMP);
}

// Makes the move again, a step higher, and comes down. False when there is no floor to come down on.
bool StepUp(Edict& player, const Vector3& start, const Vector3& velocity, Trace& steptrace)
{
    EntityFields& fields = player.fields;
    const Vector3 level_velocity = {velocity.x, velocity.y, 0};
    fields.origin = start;
    SV_PushEntity(player, {0, 0, STEP_HEIGHT});
    // The fall is left out of the raised move and added to the way down instead.
    fields.velocity = level_velocity;

    int blocked = SV_FlyMove(player, float(host_frametime), &steptrace);
    // Blocked with less than 1/32 unit of progress counts as caught on a seam.
    if (blocked && HorizontalProgress(start, fields.origin) < NO_PROGRESS)
        blocked = SV_TryUnstick(player, level_velocity);
    if (blocked & BLOCKED_BY_WALL)
        SV_WallFriction(player, steptrace);

    // Comes down by the step plus this frame's fall. With a vertical speed of -100 and a 0.01
    // second frame, that is the step and 1 unit more.
    const Trace down = SV_PushEntity(player, {0, 0, float(velocity.z * host_frametime - STEP_HEIGHT)});
    if (!HitFloor(down))
        return false;
    SV_LandOnBrush(player, down);
    return true;
}

void SV_WalkMove(Edict& player)
{
    EntityFields& fields = player.fields;
    const bool was_on_ground = HasFlag(player, FL_ONGROUND);
    ClearFlag(player, FL_ONGROUND);
    // The first move changes both origin and velocity, and the second attempt has to begin from
    // the same state.
    const Vector3 start = fields.origin;
    const Vector3 start_velocity = fields.velocity;

    Trace steptrace{};
    if (!(SV_FlyMove(player, float(host_frametime), &steptrace) & BLOCKED_BY_WALL) || !MayStepUp(player, was_on_ground))
        return;

    const Vector3 plain_origin = fields.origin;
    const Vector3 plain_velocity = fields.velocity;
    // Without a floor under the raised move, the plain move's result is put back.
    if (!StepUp(player, start, start_velocity, steptrace)) {
        fields.origin = plain_origin;
        fields.velocity = plain_velocity;
    }
}

} // namespace

void SV_Physics_Walk(Edict& player)
{
    // SV_CheckWater has to run first, even for its side effect alone: it sets the water level that
    // MayStepUp reads later in the frame.
    if (!SV_CheckWater(player) && !HasFlag(player, FL_WATERJUMP))
        SV_AddGravity(player);
    SV_CheckStuck(player);
    SV_WalkMove(player);
}
