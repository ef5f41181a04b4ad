/*
 * Moves a pusher and takes along whatever rides on it or stands in its way. Each frame
 * SV_Physics_Pusher works out how much time the pusher may use, Advance makes the slide or turn
 * and carries the entities one by one, and the think function runs once the pusher's own clock
 * reaches its due time. If a carried entity stays stuck and does not give way, the pusher, its
 * clock and all entities moved so far are restored. That clock, local_time, is separate from
 * sv.time and stands still while the pusher is blocked.
 */
#include "server/pushers.h"

#include "host/host.h"
#include "progs/progs.h"
#include "server/area_tree.h"
#include "server/callbacks.h"
#include "server/entity_kinds.h"
#include "server/motion.h"
#include "server/server.h"
#include "server/turned_frame.h"
#include "server/world.h"

#include <utility>

namespace {

// One frame's move of a pusher: a slide or a turn, never both.
struct Push {
    float time;
    Vector3 slide;
    Vector3 turn;
    bool turning;
};

// What it takes to put a pushed entity back.
struct MovedEntity {
    Edict* edict;
    Vector3 origin;
    // Set only after the turn has been added to the angles, so that PutBack never subtracts a turn
    // that was not made.
    bool turned;
};

bool CanBePushed(const Edict& edict)
{
    const float type = edict.fields.move_type;
    return !edict.free && type != MOVETYPE_PUSH && type != MOVETYPE_NONE && type != MOVETYPE_NOCLIP;
}

// A shared face does not count.
bool Overlaps(const Box& a, const Box& b)
{
    return a.mins.x < b.maxs.x && a.mins.y < b.maxs.y && a.mins.z < b.maxs.z && a.maxs.x > b.mins.x &&
           a.maxs.y > b.mins.y && a.maxs.z > b.mins.z;
}

bool IsRidingOrInTheWay(const Edict& edict, EntityValue pusher, const Box& region)
{
    // A rider is carried even when the pusher moves away from it, as a descending lift does, where
    // no overlap would show.
    if (edict.fields.ground_entity == pusher && HasFlag(edict, FL_ONGROUND))
        return true;
    // The box test is the cheap filter. Only then is the entity tested for being stuck, which
    // works because the pusher already stands in its new place.
    return Overlaps(WorldBox(edict), region) && SV_TestEntityPosition(edict);
}

Vector3 Displacement(const Edict& edict, const Edict& pusher, const Push& push)
{
    if (!push.turning)
        return push.slide;
    const Vector3 arm = edict.fields.origin - pusher.fields.origin;
    // Turns the arm about the pusher's origin and returns the difference. With a yaw of 90, an
    // entity 10 units along x ends 10 along y, so it is displaced by (-10, 10, 0).
    return IntoFrame(AnglesToVectors(-push.turn), arm) - arm;
}

void Carry(Edict& edict, Edict& pusher, const Push& push)
{
    // Clearing the flag makes the entity find its footing again: SV_Physics_Toss, for one, skips
    // anything that is marked as standing.
    if (edict.fields.move_type != MOVETYPE_WALK)
        ClearFlag(edict, FL_ONGROUND);
    // The pusher already overlaps what it pushes, so it is made non-solid or it would block the
    // very move it causes. It must be solid again before the caller tests whether the entity is
    // stuck.
    const float solid = std::exchange(pusher.fields.solid, SOLID_NOT);
    SV_PushEntity(edict, Displacement(edict, pusher, push));
    pusher.fields.solid = solid;
}

// Points stay where they are stuck and corpses are flattened: neither holds a pusher up.
bool GivesWay(Edict& stuck)
{
    EntityFields& fields = stuck.fields;
    if (fields.mins.x == fields.maxs.x)
        return true;
    if (fields.solid != SOLID_NOT && fields.solid != SOLID_TRIGGER)
        return false;
    // The box shrinks to a point at its lower height, so the next time this entity is stuck the
    // first test accepts it.
    fields.mins.x = fields.mins.y = 0;
    fields.maxs = fields.mins;
    return true;
}

void PutBack(std::span<const MovedEntity> moved, const Vector3& turn)
{
    for (const auto& [edict, origin, turned] : moved) {
        edict->fields.origin = origin;
        if (turned)
            edict->fields.angles -= turn;
        SV_LinkEdict(*edict, false);
    }
}

void ReportBlocked(const Edict& pusher, const Edict& blocker)
{
    if (!pusher.fields.blocked_func)
        return;
    pr_globals->other = PR_EntityValue(blocker);
    SV_RunFor(pusher, pusher.fields.blocked_func);
}

// Makes the whole push, or none of it.
void Advance(Edict& pusher, const Push& push)
{
    EntityFields& fields = pusher.fields;
    // One reference covers both kinds of move, so undoing either is a single assignment.
    Vector3& position = push.turning ? fields.angles : fields.origin;
    const Vector3 old_position = position;
    const Box old_box = WorldBox(pusher);

    position += push.turning ? push.turn : push.slide;
    fields.local_time += push.time;
    // The pusher goes first and is linked before any entity is tested, since the tests must see it
    // at its new position.
    SV_LinkEdict(pusher, false);
    const Box region = push.turning ? WorldBox(pusher) : Box{old_box.mins + push.slide, old_box.maxs + push.slide};

    const EntityValue pusher_value = PR_EntityValue(pusher);
    // Each edict number is visited once, so one record per possible edict is enough.
    MovedEntity moved[MAX_EDICTS];
    size_t num_moved = 0;
    for (int number = 1; number < sv.num_edicts; number++) {
        Edict& edict = EDICT_NUM(number);
        if (!CanBePushed(edict) || !IsRidingOrInTheWay(edict, pusher_value, region))
            continue;

        // The origin is recorded before the carry, and the record is counted even if this entity
        // turns out to be the blocker.
        MovedEntity& record = moved[num_moved++] = {&edict, edict.fields.origin, false};
        Carry(edict, pusher, push);
        if (!SV_TestEntityPosition(edict)) {
            edict.fields.angles += push.turn;
            record.turned = true;
        } else if (!GivesWay(edict)) {
            edict.fields.origin = record.origin;
            SV_LinkEdict(edict, true);
            position = old_position;
            SV_LinkEdict(pusher, false);
            // Giving the time back keeps the think from coming due, so a blocked door does not
            // believe that it has arrived.
            fields.local_time -= push.time;
            ReportBlocked(pusher, edict);
            PutBack({moved, num_moved}, push.turn);
            return;
        }
    }
}

void SV_PushMove(Edict& pusher, float time)
{
    // A pusher at rest skips the search for entities, but its clock must still run or its think
    // would never come due.
    if (pusher.fields.velocity == Vector3{})
        pusher.fields.local_time += time;
    else
        Advance(pusher, {.time = time, .slide = pusher.fields.velocity * time, .turn = {}, .turning = false});
}

void SV_PushRotate(Edict& pusher, float time)
{
    Advance(pusher, {.time = time, .slide = {}, .turn = pusher.fields.angular_velocity * time, .turning = true});
}

} // namespace

void SV_Physics_Pusher(Edict& pusher)
{
    EntityFields& fields = pusher.fields;
    const float started = fields.local_time;
    const float due = fields.next_think;

    // A sliding pusher stops exactly at its think time, so that a door never overshoots its frame.
    const float movetime = started + host_frametime <= due ? float(host_frametime) : due - started;
    if (movetime > 0) {
        // A turn takes precedence over any velocity, and it uses the whole frame instead of the
        // shortened time.
        if (fields.angular_velocity != Vector3{} && fields.solid == SOLID_BSP)
            SV_PushRotate(pusher, float(host_frametime));
        else
            SV_PushMove(pusher, movetime);
    }

    // True only in the frame in which the clock reaches the due time, so a pusher that sets no new
    // think time thinks just once.
    if (started < due && due <= fields.local_time)
        SV_Think(pusher, float(sv.time));
}
