/*
 * Runs one frame of movement for every entity in use. SV_Physics walks the edicts in order and
 * sends players through their own path, with game functions before and after the move, and
 * everything else to a handler chosen by move type. The handlers combine thinking with the shared
 * moves, and since a think or a touch can free the entity, they stop as soon as that is reported.
 * The frame length comes from host_frametime, and sv.time advances only at the end.
 */
#include "server/physics.h"

#include "foundation/system.h"
#include "host/host.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/entity_kinds.h"
#include "server/motion.h"
#include "server/pushers.h"
#include "server/server.h"
#include "server/walking.h"
#include "server/world.h"

namespace {

constexpr float BOUNCE_OVERBOUNCE = 1.5f;
// Compared with the upward speed left after the bounce, not with the speed of impact.
constexpr float SLOWEST_BOUNCE = 60;
constexpr double THUD_FALL_TIME = 0.1; // a monster that fell for longer lands with a sound

void PlaySound(const Edict& edict, const char* sample)
{
    SV_StartSound(edict, 0, sample, DEFAULT_SOUND_VOLUME, DEFAULT_SOUND_ATTENUATION);
}

// How far a rate of change carries in this frame.
Vector3 PerFrame(const Vector3& rate)
{
    return rate * float(host_frametime);
}

void SV_CheckWaterTransition(Edict& edict)
{
    EntityFields& fields = edict.fields;
    const int contents = SV_PointContents(fields.origin);
    // Contents codes are negative, so zero can mean that no contents have been recorded yet.
    // Without this case, an entity that spawns in water would splash at once.
    if (!fields.water_type) { // just spawned: it has crossed no surface
        fields.water_type = float(contents);
        fields.water_level = 1;
        return;
    }

    // Slime and lava have lower codes than water, so this comparison takes them in as well.
    const bool is_wet = contents <= CONTENTS_WATER;
    const bool was_wet = fields.water_type != CONTENTS_EMPTY;
    if (is_wet != was_wet)
        PlaySound(edict, "misc/h2ohit1.wav");
    fields.water_type = float(is_wet ? contents : CONTENTS_EMPTY);
    fields.water_level = float(is_wet ? 1 : contents);
}

void SV_Physics_None(Edict& edict)
{
    SV_RunThink(edict);
}

void SV_Physics_Noclip(Edict& edict)
{
    if (!SV_RunThink(edict))
        return;
    // Nothing is traced here, so the entity passes through walls; it is still linked so that
    // others can find it, but without touching triggers.
    edict.fields.angles += PerFrame(edict.fields.angular_velocity);
    edict.fields.origin += PerFrame(edict.fields.velocity);
    SV_LinkEdict(edict, false);
}

void SV_Physics_Toss(Edict& edict)
{
    // The flag is read after the think, so a think function that clears it sets the entity moving
    // in this same frame.
    if (!SV_RunThink(edict) || HasFlag(edict, FL_ONGROUND))
        return;

    EntityFields& fields = edict.fields;
    SV_CheckVelocity(edict);
    if (fields.move_type != MOVETYPE_FLY && fields.move_type != MOVETYPE_FLYMISSILE)
        SV_AddGravity(edict);
    fields.angles += PerFrame(fields.angular_velocity);
    const Trace trace = SV_PushEntity(edict, PerFrame(fields.velocity));
    // The push runs touch functions, and a missile may well have removed itself in one. Its fields
    // must not be used after that.
    if (trace.fraction == 1 || edict.free)
        return;

    const bool bounces = fields.move_type == MOVETYPE_BOUNCE;
    fields.velocity = SV_ClipVelocity(fields.velocity, trace.plane.normal, bounces ? BOUNCE_OVERBOUNCE : 1);
    // Hitting a floor at 100 leaves a bouncer 50 upward, below the limit, so it comes to rest.
    // Hitting at 200 leaves 100, and it bounces on.
    if (HitFloor(trace) && (!bounces || fields.velocity.z < SLOWEST_BOUNCE)) {
        SetOnGround(edict, *trace.ent);
        fields.velocity = fields.angular_velocity = {};
    }
    SV_CheckWaterTransition(edict);
}

void SV_Physics_Step(Edict& monster)
{
    if (!HasFlag(monster, FL_ONGROUND | FL_FLY | FL_SWIM)) {
        // Has to be read before the move, because landing takes the fall out of the velocity. With
        // a gravity of 800 the threshold is 80 units per second downward.
        const bool falls_fast = monster.fields.velocity.z < -THUD_FALL_TIME * sv_gravity.value;
        SV_AddGravity(monster);
        SV_CheckVelocity(monster);
        SV_FlyMove(monster, float(host_frametime));
        // SV_FlyMove changes the origin without relinking, so this call brings the area links up
        // to date and meets the triggers.
        SV_LinkEdict(monster, true);
        if (falls_fast && HasFlag(monster, FL_ONGROUND))
            PlaySound(monster, "demon/dland2.wav");
    }
    if (SV_RunThink(monster))
        SV_CheckWaterTransition(monster);
}

// False when the player's think function freed it.
bool MovePlayer(Edict& player)
{
    // Taken before the think runs, so a move type that the think changes applies from the next
    // frame.
    const int type = FloatToInt(player.fields.move_type);
    switch (type) {
    case MOVETYPE_TOSS:
    case MOVETYPE_BOUNCE: SV_Physics_Toss(player); return true;
    case MOVETYPE_NONE:
    case MOVETYPE_WALK:
    case MOVETYPE_FLY:
    case MOVETYPE_NOCLIP: break;
    default: Sys_Error("SV_Physics_client: bad movetype %i", type);
    }

    if (!SV_RunThink(player))
        return false;
    if (type == MOVETYPE_WALK)
        SV_Physics_Walk(player);
    else if (type == MOVETYPE_FLY)
        SV_FlyMove(player, float(host_frametime));
    else if (type == MOVETYPE_NOCLIP)
        player.fields.origin += PerFrame(player.fields.velocity);
    return true;
}

void SV_Physics_client(Edict& player, const Client& client)
{
    if (!client.active)
        return;
    SV_RunNow(player, pr_globals->player_prethink_func);
    // Comes after the prethink, which may have set any velocity it liked.
    SV_CheckVelocity(player);
    if (!MovePlayer(player))
        return;
    // The walk, fly and noclip branches share this relink, and it precedes the postthink so that
    // the game logic finds the player linked at its new place.
    SV_LinkEdict(player, true);
    SV_RunNow(player, pr_globals->player_postthink_func);
}

// Any other type ends the server with an error, and that includes MOVETYPE_WALK, which only the
// player path handles.
void MoveEntity(Edict& edict)
{
    const float type = edict.fields.move_type;
    if (type == MOVETYPE_PUSH)
        SV_Physics_Pusher(edict);
    else if (type == MOVETYPE_NONE)
        SV_Physics_None(edict);
    else if (type == MOVETYPE_NOCLIP)
        SV_Physics_Noclip(edict);
    else if (type == MOVETYPE_STEP)
        SV_Physics_Step(edict);
    else if (type == MOVETYPE_TOSS || type == MOVETYPE_BOUNCE || type == MOVETYPE_FLY || type == MOVETYPE_FLYMISSILE)
        SV_Physics_Toss(edict);
    else
        Sys_Error("SV_Physics: bad movetype %i", FloatToInt(type));
}

} // namespace

void SV_Physics()
{
    pr_globals->other = WORLD_ENTITY;
    SV_RunNow(EDICT_NUM(0), pr_globals->frame_start_func);

    // The count can grow on the way: what is spawned in this frame also moves in it.
    for (int number = 0; number < sv.num_edicts; number++) {
        Edict& edict = EDICT_NUM(number);
        if (edict.free)
            continue;
        // While the counter is above zero, every entity is relinked with touches even if it does
        // not move, so that resting ones meet triggers too. The counter drops once per frame, not
        // once per entity.
        if (pr_globals->retouch_frames)
            SV_LinkEdict(edict, true);
        // Edict 0 is the world, so edict 1 belongs to client 0.
        if (SV_IsPlayerNumber(number))
            SV_Physics_client(edict, svs.clients[number - 1]);
        else
            MoveEntity(edict);
    }

    if (pr_globals->retouch_frames)
        pr_globals->retouch_frames--;
    // Advancing the clock after the loop lets all entities of a frame work from the same time.
    sv.time += host_frametime;
}
