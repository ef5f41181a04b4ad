// The globals with which every progs file begins: where the engine and the game logic exchange values.
#pragma once

#include "foundation/math.h"
#include "progs/values.h"

constexpr int PROGS_MAX_ARGUMENTS = 8;
constexpr int NUM_SPAWN_PARMS = 16;

struct ProgsGlobals {
    int32_t reserved;
    ProgsWord return_value[VECTOR_WORDS];
    ProgsWord arguments[PROGS_MAX_ARGUMENTS][VECTOR_WORDS];

    EntityValue self;
    EntityValue other;
    EntityValue world;
    float time;
    float frame_time;
    float retouch_frames; // while above 0, physics relinks every entity with touch and counts it down
    StringValue map_name;
    float deathmatch;
    float coop;
    float teamplay;
    float server_flags; // kept across levels

    float secrets_total;
    float monsters_total;
    float secrets_found;
    float monsters_killed;

    float parms[NUM_SPAWN_PARMS]; // the program's parm1 to parm16

    Vector3 vec_forward;
    Vector3 vec_up;
    Vector3 vec_right;

    float trace_all_solid;
    float trace_start_solid;
    float trace_fraction;
    Vector3 trace_end;
    Vector3 trace_normal;
    float trace_dist;
    EntityValue trace_entity;
    float trace_in_open;
    float trace_in_water;

    EntityValue msg_target;

    FunctionValue unused_func;
    FunctionValue frame_start_func;
    FunctionValue player_prethink_func;
    FunctionValue player_postthink_func;
    FunctionValue client_kill_func;
    FunctionValue client_connect_func;
    FunctionValue client_spawn_func;
    FunctionValue client_disconnect_func;
    FunctionValue new_parms_func;
    FunctionValue change_parms_func;
};

constexpr int SYSTEM_GLOBAL_WORDS = 92;
static_assert(sizeof(ProgsGlobals) == SYSTEM_GLOBAL_WORDS * sizeof(ProgsWord), "the layout that PROGS_CRC stands for");
