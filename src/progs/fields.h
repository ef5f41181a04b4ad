// The fields with which every entity of every progs file begins.
#pragma once

#include "foundation/math.h"
#include "progs/values.h"

struct EntityFields {
    float model_index; // in the server's model precache; 0 is none
    Vector3 abs_min;   // the box in world coordinates
    Vector3 abs_max;
    float local_time; // a pusher's own clock
    float move_type;
    float solid;
    Vector3 origin;
    Vector3 old_origin; // last position known to be free
    Vector3 velocity;
    Vector3 angles;
    Vector3 angular_velocity;
    Vector3 punch_angle;

    StringValue classname;
    StringValue model;
    float frame;
    float skin;
    float effects;
    Vector3 mins; // the box relative to the origin
    Vector3 maxs;
    Vector3 size;

    FunctionValue touch_func;
    FunctionValue use_func;
    FunctionValue think_func;
    FunctionValue blocked_func;
    float next_think;
    EntityValue ground_entity;

    float health;
    float frags;
    float weapon;
    StringValue weapon_model;
    float weapon_frame;
    float current_ammo;
    float ammo_shells;
    float ammo_nails;
    float ammo_rockets;
    float ammo_cells;
    float items;
    float take_damage;
    EntityValue chain; // links the result of PF_find_radius
    float dead_flag;

    Vector3 view_offset;
    float attack_button;
    float spare_button;
    float jump_button;
    float impulse;
    float fix_angle; // when set, the client's view is turned to `angles`
    Vector3 view_angle;
    float ideal_pitch;
    StringValue net_name;

    EntityValue enemy;
    float flags;
    float colormap;
    float team;
    float max_health;
    float teleport_time;
    float armor_type;
    float armor_value;
    float water_level; // 0 dry to 3 eyes under
    float water_type;  // contents at the feet
    float ideal_yaw;
    float yaw_speed;
    EntityValue aim_entity;
    EntityValue goal_entity;
    float spawn_flags;
    int32_t program_words[2]; // of no meaning to the engine

    float damage_taken;
    float damage_saved;
    EntityValue damage_inflictor;
    EntityValue owner; // an entity never clips against its owner
    Vector3 move_dir;
    StringValue message; // on the world: the level's title
    float sounds;        // on the world: the music track
};

constexpr int SYSTEM_FIELD_WORDS = 101;
static_assert(sizeof(EntityFields) == SYSTEM_FIELD_WORDS * sizeof(ProgsWord), "the layout that PROGS_CRC stands for");
