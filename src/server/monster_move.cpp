/*
 * Chases a goal by discrete steps instead of by velocity. SV_MoveToGoal first tries a step along
 * the present ideal yaw, and on failure, or at random, hands over to a search through the eight
 * compass directions. Each try really moves the origin: it goes through SV_StepDirection and
 * SV_StepMove to either the flying or the walking step, and the first one that is possible ends
 * the search. FL_PARTIALGROUND links the calls, since a search that finds nothing may set it and
 * the next walking step is then judged less strictly.
 */
#include "server/monster_move.h"

#include "foundation/random.h"
#include "progs/builtins.h"
#include "server/area_tree.h"
#include "server/entity_kinds.h"
#include "server/motion.h"
#include "server/server.h"
#include "server/world.h"

#include <algorithm>
#include <utility>

namespace {

// A flyer tries to stay this far above its enemy.
constexpr float HOVER_MIN = 30;
constexpr float HOVER_MAX = 40;
constexpr float HOVER_STEP = 8;

// Real yaws in the search are 0 or more, so a negative number can stand for an axis that offers no
// direction.
constexpr float NO_DIRECTION = -1;
constexpr int NUM_DIRECTIONS = 8;
constexpr float DIRECTION_STEP = 360.0f / NUM_DIRECTIONS;
constexpr float LINED_UP = 10; // an enemy this near on an axis is not approached along it

enum class Step { blocked, taken, over_edge };

bool CoinToss()
{
    return COM_Random() & 1;
}

// Seeks the right height over an enemy; when that way is blocked, or without one, flies level.
Step FlightStep(Edict& monster, const Vector3& move)
{
    Vector3& origin = monster.fields.origin;
    const bool has_enemy = monster.fields.enemy != WORLD_ENTITY;
    Vector3 target = origin + move;
    if (has_enemy) {
        const float height = origin.z - PR_Edict(monster.fields.enemy).fields.origin.z;
        // Fifty units above the enemy gives 8 down, twenty above gives 8 up, and from 30 to 40 the
        // height is kept.
        target.z += height > HOVER_MAX ? -HOVER_STEP : height < HOVER_MIN ? HOVER_STEP : 0;
    }

    Trace trace = SV_TraceEntity(monster, origin, target);
    if (trace.fraction != 1 && has_enemy)
        trace = SV_TraceEntity(monster, origin, origin + move);
    // The contents are tested at the end of the trace before the origin is written, so a swimmer
    // that would surface stays where it was.
    if (trace.fraction != 1 || (HasFlag(monster, FL_SWIM) && SV_PointContents(trace.end_pos) == CONTENTS_EMPTY))
        return Step::blocked;
    origin = trace.end_pos;
    return Step::taken;
}

Step WalkingStep(Edict& monster, const Vector3& move)
{
    Vector3& origin = monster.fields.origin;
    const Vector3 start = origin;
    const Vector3 target = start + move;
    const Vector3 step = {0, 0, STEP_HEIGHT};

    // The box is dropped from 18 above the target to 18 below it, so one trace finds both a stair
    // to climb and a stair to descend.
    Trace down = SV_TraceEntity(monster, target + step, target - step);
    if (down.start_solid && !down.all_solid) // a low ceiling
        down = SV_TraceEntity(monster, target, target - step);
    if (down.start_solid || down.all_solid)
        return Step::blocked;

    // A monster that has already lost its footing may go where a steady one would not.
    const bool unsteady = HasFlag(monster, FL_PARTIALGROUND);
    if (down.fraction == 1) {
        if (!unsteady)
            return Step::blocked;
        // The monster is put over the drop at its old height. SV_StepMove then clears FL_ONGROUND,
        // which lets SV_Physics_Step apply gravity to it.
        origin = target;
        return Step::over_edge;
    }

    // SV_CheckBottom reads the monster's own origin, so the move has to be made before it can be
    // judged, and undone from `start` if the footing is bad.
    origin = down.end_pos;
    if (SV_CheckBottom(monster)) {
        ClearFlag(monster, FL_PARTIALGROUND);
        monster.fields.ground_entity = PR_EntityValue(*down.ent);
    } else if (!unsteady) {
        origin = start;
        return Step::blocked;
    }
    return Step::taken;
}

void SV_SetPartialGround(Edict& monster)
{
    SetFlag(monster, FL_PARTIALGROUND);
}

// Turns toward the yaw and tells whether a step that way is possible. It is taken only once the turn is nearly done.
bool SV_StepDirection(Edict& monster, float yaw, float distance)
{
    EntityFields& fields = monster.fields;
    // This must be stored before the turn, and it stays stored when the step fails, which is why
    // SV_NewChaseDir restores it at the end.
    fields.ideal_yaw = yaw;
    PF_change_yaw();

    const Vector3 start = fields.origin;
    const bool possible = SV_StepMove(monster, SV_LevelMove(yaw, distance), false);
    const float still_to_turn = fields.angles[YAW] - fields.ideal_yaw;
    // Facing 90 with an ideal yaw of 0 leaves 90 degrees, so the step is undone. Facing 350 leaves
    // only 10 across the wrap, which the upper bound lets through. An undone step still counts as
    // possible, so the search ends and the monster keeps turning on the spot.
    if (possible && still_to_turn > DIRECTION_STEP && still_to_turn < 360 - DIRECTION_STEP)
        fields.origin = start;
    SV_LinkEdict(monster, true);
    return possible;
}

// With 90 as the positive yaw, an offset of 50 gives 90, an offset of -50 gives 270, and one of 5
// gives NO_DIRECTION.
float DirectionAlong(float offset, float positive_yaw)
{
    return offset > LINED_UP ? positive_yaw : offset < -LINED_UP ? positive_yaw + 180 : NO_DIRECTION;
}

float Diagonal(float along_x, float along_y)
{
    if (along_x == NO_DIRECTION || along_y == NO_DIRECTION)
        return NO_DIRECTION;
    // The mean works for the other pairs, such as 180 and 90 giving 135, but 0 and 270 would also
    // give 135, which points exactly away from the enemy.
    return along_x == 0 && along_y == 270 ? 315 : (along_x + along_y) / 2;
}

// Tries the directions from the most to the least promising; turning round comes last.
void SV_NewChaseDir(Edict& actor, const Edict& enemy, float distance)
{
    // Rounds down to one of the eight directions: an ideal yaw of 100 becomes 90. The exact
    // comparison with `turnaround` below relies on both being multiples of 45.
    const float old_direction = WrapAngle(std::trunc(actor.fields.ideal_yaw / DIRECTION_STEP) * DIRECTION_STEP);
    const float turnaround = WrapAngle(old_direction - 180);
    const auto step_onward = [&](float yaw) {
        return yaw != NO_DIRECTION && yaw != turnaround && SV_StepDirection(actor, yaw, distance);
    };

    const Vector3 offset = enemy.fields.origin - actor.fields.origin;
    float first = DirectionAlong(offset.x, 0);
    float second = DirectionAlong(offset.y, 90);
    if (step_onward(Diagonal(first, second)))
        return;

    // When the enemy is farther away along y, the y direction always goes first. Otherwise the
    // toss decides, so monsters in the same spot need not all choose alike.
    if (CoinToss() || std::trunc(std::abs(offset.y)) > std::trunc(std::abs(offset.x)))
        std::swap(first, second);
    if (step_onward(first) || step_onward(second) || step_onward(old_direction))
        return;

    // Sweeps either 0, 45, up to 315 or the reverse, so that a monster does not always favour the
    // same side of an obstacle.
    const bool ascending = CoinToss();
    for (int i = 0; i < NUM_DIRECTIONS; i++) {
        if (step_onward(DIRECTION_STEP * float(ascending ? i : NUM_DIRECTIONS - 1 - i)))
            return;
    }
    if (SV_StepDirection(actor, turnaround, distance))
        return;

    // Every failed try has overwritten the ideal yaw. If the footing is bad too, the flag lets
    // later walking steps succeed where SV_CheckBottom would refuse them, so the monster is not
    // stuck on its ledge for good.
    actor.fields.ideal_yaw = old_direction;
    if (!SV_CheckBottom(actor))
        SV_SetPartialGround(actor);
}

bool SV_CloseEnough(const Edict& monster, const Edict& goal, float distance)
{
    const Vector3 reach = {distance, distance, distance};
    // The monster's box is grown by one step on all sides, so being near means that the goal's box
    // lies within a step on each axis, not within a radius.
    return WorldBox(goal).Touches({monster.fields.abs_min - reach, monster.fields.abs_max + reach});
}

} // namespace

Vector3 SV_LevelMove(float yaw, float distance)
{
    const double radians = DegreesToRadians(yaw);
    return {float(std::cos(radians) * distance), float(std::sin(radians) * distance), 0};
}

bool SV_CheckBottom(const Edict& monster)
{
    const Vector3 mins = monster.fields.origin + monster.fields.mins;
    const Vector3 maxs = monster.fields.origin + monster.fields.maxs;
    const Vector3 corners[] = {
        {mins.x, mins.y, mins.z}, {mins.x, maxs.y, mins.z}, {maxs.x, mins.y, mins.z}, {maxs.x, maxs.y, mins.z}};

    // A cheap test first: if the world is solid one unit under all four corners, no traces are
    // needed.
    const auto rests_on_world = [](const Vector3& corner) {
        return SV_PointContents(corner - Vector3{0, 0, 1}) == CONTENTS_SOLID;
    };
    if (std::ranges::all_of(corners, rests_on_world))
        return true;

    const Vector3 middle = {(mins.x + maxs.x) * 0.5f, (mins.y + maxs.y) * 0.5f, mins.z};
    const Trace support = SV_TraceFloor(middle, 2 * STEP_HEIGHT, monster);
    const auto is_within_a_step = [&](const Vector3& corner) {
        const Trace floor = SV_TraceFloor(corner, 2 * STEP_HEIGHT, monster);
        // Only a corner that is too low fails. With the middle resting at 100, a corner floor at
        // 82 passes and one at 80 does not, while a higher floor gives a negative difference and
        // passes.
        return floor.fraction != 1 && support.end_pos.z - floor.end_pos.z <= STEP_HEIGHT;
    };
    return support.fraction != 1 && std::ranges::all_of(corners, is_within_a_step);
}

bool SV_StepMove(Edict& monster, const Vector3& move, bool relink)
{
    const Step step = HasFlag(monster, FL_FLY | FL_SWIM) ? FlightStep(monster, move) : WalkingStep(monster, move);
    if (step == Step::blocked)
        return false;
    if (relink)
        SV_LinkEdict(monster, true);
    if (step == Step::over_edge) // only now: the triggers at the edge still meet a monster that stands
        ClearFlag(monster, FL_ONGROUND);
    return true;
}

void SV_MoveToGoal()
{
    Edict& monster = PF_Self();
    const Edict& goal = PR_Edict(monster.fields.goal_entity);
    const float distance = PF_Float(0);

    // A walker in mid-air cannot steer; SV_Physics_Step moves it until it lands.
    if (!HasFlag(monster, FL_ONGROUND | FL_FLY | FL_SWIM)) {
        PF_ReturnFloat(0);
        return;
    }
    if (monster.fields.enemy != WORLD_ENTITY && SV_CloseEnough(monster, goal, distance))
        return;

    // Now and then it looks for a better way, even while the present one is open.
    const bool reconsiders = COM_Random() % 4 == 1;
    // When it reconsiders, the straight step is not even tried, so at most one successful step is
    // made here before the search begins.
    if (reconsiders || !SV_StepDirection(monster, monster.fields.ideal_yaw, distance))
        SV_NewChaseDir(monster, goal, distance);
}
