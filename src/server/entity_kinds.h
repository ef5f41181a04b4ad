// What an edict's solid, move_type and flags mean to the engine. The game logic keeps all three as floats.
#pragma once

#include "foundation/math.h"
#include "progs/edict.h"

constexpr EntityValue WORLD_ENTITY = 0;

constexpr int SOLID_NOT = 0;
constexpr int SOLID_TRIGGER = 1; // touched, but never in the way
constexpr int SOLID_BBOX = 2;
constexpr int SOLID_SLIDEBOX = 3;
constexpr int SOLID_BSP = 4; // clipped by its brush model; must be MOVETYPE_PUSH

constexpr int MOVETYPE_NONE = 0;
constexpr int MOVETYPE_WALK = 3; // players only
constexpr int MOVETYPE_STEP = 4; // monsters: they fall by themselves, and walk as the game logic says
constexpr int MOVETYPE_FLY = 5;
constexpr int MOVETYPE_TOSS = 6;
constexpr int MOVETYPE_PUSH = 7; // doors and lifts
constexpr int MOVETYPE_NOCLIP = 8;
constexpr int MOVETYPE_FLYMISSILE = 9;
constexpr int MOVETYPE_BOUNCE = 10;

constexpr int FL_FLY = 0x1;
constexpr int FL_SWIM = 0x2;
constexpr int FL_MONSTER = 0x20;
constexpr int FL_GODMODE = 0x40;
constexpr int FL_NOTARGET = 0x80;
constexpr int FL_ITEM = 0x100; // touched from further away
constexpr int FL_ONGROUND = 0x200;
constexpr int FL_PARTIALGROUND = 0x400; // a monster over an edge, allowed to fall or correct itself
constexpr int FL_WATERJUMP = 0x800;
constexpr int FL_SKIP_OPTIONAL = 0x2000; // this player is not sent entities with EF_OPTIONAL

constexpr int EF_OPTIONAL = 0x8000; // in `effects`; never leaves the server

constexpr int WATER_LEVEL_WAIST = 2; // from here on a player swims

// True when any of the flags is set.
inline bool HasFlag(const Edict& edict, int flags)
{
    return FloatToInt(edict.fields.flags) & flags;
}

inline void SetFlag(Edict& edict, int flag)
{
    edict.fields.flags = float(FloatToInt(edict.fields.flags) | flag);
}

inline void ClearFlag(Edict& edict, int flag)
{
    edict.fields.flags = float(FloatToInt(edict.fields.flags) & ~flag);
}

inline void SetOnGround(Edict& edict, const Edict& ground)
{
    SetFlag(edict, FL_ONGROUND);
    edict.fields.ground_entity = PR_EntityValue(ground);
}

inline Vector3 EyePosition(const Edict& edict)
{
    return edict.fields.origin + edict.fields.view_offset;
}

inline Vector3 BoxCenter(const Edict& edict)
{
    return edict.fields.origin + (edict.fields.mins + edict.fields.maxs) * 0.5f;
}

inline bool IsTurnedBrush(const Edict& edict)
{
    return edict.fields.solid == SOLID_BSP && edict.fields.angles != Vector3{};
}
