// What every progs file has in common with the engine: the first globals, the first fields and the builtins.
#include "gamedata/progs_assembler.h"

namespace gamedata {
namespace {

// One row of GLOBALS or FIELDS. DeclareSystem unpacks it by position, so the order of the two
// members has to match the rows.
struct Declaration {
    const char* name;
    // Decides how many words the row takes up, three for a vector and one for a float, so a wrong
    // type here shifts the rows after it.
    Type type;
};

struct Builtin {
    const char* name;
    // Not the row's position: the numbers have gaps, so "break" stands fifth in BUILTINS but is
    // number 6.
    int number;
    Type result = Type::Void;
};

constexpr Type F = Type::Float, V = Type::Vector, S = Type::String, E = Type::Entity, FN = Type::Function;

// clang-format off

// In the order of their words, after those of the result and the arguments.
constexpr Declaration GLOBALS[] = {
    {"self", E}, {"other", E}, {"world", E}, {"time", F}, {"frame_time", F}, {"retouch_frames", F}, {"map_name", S},
    {"deathmatch", F}, {"coop", F}, {"teamplay", F}, {"server_flags", F}, {"secrets_total", F}, {"monsters_total", F},
    {"secrets_found", F}, {"monsters_killed", F}, {"parm1", F}, {"parm2", F}, {"parm3", F}, {"parm4", F},
    {"parm5", F}, {"parm6", F}, {"parm7", F}, {"parm8", F}, {"parm9", F}, {"parm10", F}, {"parm11", F}, {"parm12", F},
    {"parm13", F}, {"parm14", F}, {"parm15", F}, {"parm16", F}, {"vec_forward", V}, {"vec_up", V}, {"vec_right", V},
    {"trace_all_solid", F}, {"trace_start_solid", F}, {"trace_fraction", F}, {"trace_end", V}, {"trace_normal", V},
    {"trace_dist", F}, {"trace_entity", E}, {"trace_in_open", F}, {"trace_in_water", F}, {"msg_target", E},
};

// These follow the other globals. The engine calls all but the first.
constexpr const char* HOOKS[] = {
    "spare_func", "frame_start_func", "player_prethink_func", "player_postthink_func", "client_kill_func",
    "client_connect_func", "client_spawn_func", "client_disconnect_func", "new_parms_func", "change_parms_func",
};

// In the order of their words. The engine leaves "target" and "target_name" to the program.
constexpr Declaration FIELDS[] = {
    {"model_index", F}, {"abs_min", V}, {"abs_max", V}, {"local_time", F}, {"move_type", F}, {"solid", F},
    {"origin", V}, {"old_origin", V}, {"velocity", V}, {"angles", V}, {"angular_velocity", V}, {"punch_angle", V},
    {"classname", S}, {"model", S}, {"frame", F}, {"skin", F}, {"effects", F}, {"mins", V}, {"maxs", V}, {"size", V},
    {"touch_func", FN}, {"use_func", FN}, {"think_func", FN}, {"blocked_func", FN}, {"next_think", F},
    {"ground_entity", E}, {"health", F}, {"frags", F}, {"weapon", F}, {"weapon_model", S}, {"weapon_frame", F},
    {"current_ammo", F}, {"ammo_shells", F}, {"ammo_nails", F}, {"ammo_rockets", F}, {"ammo_cells", F}, {"items", F},
    {"take_damage", F}, {"chain", E}, {"dead_flag", F}, {"view_offset", V}, {"attack_button", F}, {"spare_button", F},
    {"jump_button", F}, {"impulse", F}, {"fix_angle", F}, {"view_angle", V}, {"ideal_pitch", F}, {"net_name", S},
    {"enemy", E}, {"flags", F}, {"colormap", F}, {"team", F}, {"max_health", F}, {"teleport_time", F},
    {"armor_type", F}, {"armor_value", F}, {"water_level", F}, {"water_type", F}, {"ideal_yaw", F}, {"yaw_speed", F},
    {"aim_entity", E}, {"goal_entity", E}, {"spawn_flags", F}, {"target", S}, {"target_name", S}, {"damage_taken", F},
    {"damage_saved", F}, {"damage_inflictor", E}, {"owner", E}, {"move_dir", V}, {"message", S}, {"sounds", F},
};

// The order of these rows is free, unlike that of the tables above, since each carries its number.
// A new row needs the number that the engine gives to the function.
constexpr Builtin BUILTINS[] = {
    {"angle_vectors", 1}, {"set_origin", 2}, {"set_model", 3}, {"set_size", 4}, {"break", 6}, {"random", 7, F},
    {"sound", 8}, {"normalize", 9, V}, {"error", 10}, {"object_error", 11}, {"vector_length", 12, F},
    {"vector_to_yaw", 13, F}, {"spawn", 14, E}, {"remove", 15}, {"trace_line", 16}, {"check_client", 17, E},
    {"find", 18, E}, {"precache_sound", 19, S}, {"precache_model", 20, S}, {"client_command", 21},
    {"find_radius", 22, E}, {"broadcast_print", 23}, {"client_print", 24}, {"developer_print", 25},
    {"float_to_string", 26, S}, {"vector_to_string", 27, S}, {"dump_edicts", 28}, {"trace_on", 29}, {"trace_off", 30},
    {"print_edict", 31}, {"walk_step", 32, F}, {"drop_to_floor", 34, F}, {"light_style", 35}, {"round", 36, F},
    {"floor", 37, F}, {"ceil", 38, F}, {"check_bottom", 40, F}, {"point_contents", 41, F}, {"abs", 43, F},
    {"auto_aim", 44, V}, {"cvar", 45, F}, {"local_command", 46}, {"next_edict", 47, E}, {"particle", 48},
    {"change_yaw", 49}, {"vector_to_angles", 51, V}, {"write_byte", 52}, {"write_short", 54}, {"write_long", 55},
    {"write_coord", 56}, {"write_angle", 57}, {"write_string", 58}, {"write_entity", 59}, {"move_to_goal", 67},
    {"precache_file", 68, S}, {"make_static", 69}, {"change_level", 70}, {"cvar_set", 72}, {"center_print", 73},
    {"ambient_sound", 74}, {"set_spawn_parms", 78},
};

// clang-format on

} // namespace

// Words are given out in the order of the calls, so the globals come first, the hooks directly
// after them, and the builtins, which have no fixed place, later. The bodies come last, when the
// system names already exist.
void ProgsAssembler::DeclareSystem()
{
    // A vector moves the next row on by three words: "vec_up" starts three after "vec_forward",
    // while "coop" starts one after "deathmatch".
    for (const auto& [name, type] : GLOBALS)
        AddGlobal(name, type);
    // Naming a function is enough to give it its word here. It has no statements until leave_idle
    // runs below.
    for (const char* name : HOOKS)
        Function(name);
    // Field offsets are counted apart from the words of the globals, again with three for a
    // vector: "old_origin" lies three after "origin".
    for (const auto& [name, type] : FIELDS)
        AddField(name, type);
    for (const auto& [name, number, result] : BUILTINS)
        AddBuiltin(name, number, result);

    // Makes an empty body. Begin and End have to pair up before the next Begin, since the
    // assembler keeps a single open routine.
    const auto leave_idle = [&](const char* name) {
        Begin(name);
        End();
    };
    // This is no hook: in HOOKS it would take a word in the block that the engine expects, so it
    // gets its body by a call of its own.
    leave_idle("worldspawn");
    for (const char* name : HOOKS)
        leave_idle(name);
}

} // namespace gamedata
