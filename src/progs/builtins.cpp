/*
 * Connects compiled game programs to engine functions. A program calls a builtin by its position
 * in the table, and arguments and results pass through slots in pr_globals instead of C++
 * parameters. The accessors below read those slots as the type the builtin expects, and the return
 * functions write the result slot. Nothing in a slot records its type, so a builtin has to pick
 * the matching accessor itself.
 */
#include "progs/builtins.h"

#include "foundation/text.h"
#include "progs/builtins/functions.h"
#include "progs/execute.h"
#include "server/monster_move.h"
#include "server/server.h"

// Compiled programs hold these numbers: never renumber.
const Builtin pr_builtins[] = {
    PF_unimplemented,    // 0
    PF_angle_vectors,    // 1
    PF_set_origin,       // 2
    PF_set_model,        // 3
    PF_set_size,         // 4
    PF_unimplemented,    // 5
    PF_break,            // 6
    PF_random,           // 7
    PF_sound,            // 8
    PF_normalize,        // 9
    PF_error,            // 10
    PF_object_error,     // 11
    PF_vector_length,    // 12
    PF_vector_to_yaw,    // 13
    PF_spawn,            // 14
    PF_remove,           // 15
    PF_trace_line,       // 16
    PF_check_client,     // 17
    PF_Find,             // 18
    PF_precache_sound,   // 19
    PF_precache_model,   // 20
    PF_client_command,   // 21
    PF_find_radius,      // 22
    PF_broadcast_print,  // 23
    PF_client_print,     // 24
    PF_developer_print,  // 25
    PF_float_to_string,  // 26
    PF_vector_to_string, // 27
    PF_dump_edicts,      // 28
    PF_trace_on,         // 29
    PF_trace_off,        // 30
    PF_print_edict,      // 31
    PF_walk_step,        // 32
    PF_unimplemented,    // 33
    PF_drop_to_floor,    // 34
    PF_light_style,      // 35
    PF_round,            // 36
    PF_floor,            // 37
    PF_ceil,             // 38
    PF_unimplemented,    // 39
    PF_check_bottom,     // 40
    PF_point_contents,   // 41
    PF_unimplemented,    // 42
    PF_abs,              // 43
    PF_auto_aim,         // 44
    PF_cvar,             // 45
    PF_local_command,    // 46
    PF_next_edict,       // 47
    PF_particle,         // 48
    PF_change_yaw,       // 49
    PF_unimplemented,    // 50
    PF_vector_to_angles, // 51
    PF_write_byte,       // 52
    PF_write_byte,       // 53
    PF_write_short,      // 54
    PF_write_long,       // 55
    PF_write_coord,      // 56
    PF_write_angle,      // 57
    PF_write_string,     // 58
    PF_write_entity,     // 59
    PF_unimplemented,    // 60
    PF_unimplemented,    // 61
    PF_unimplemented,    // 62
    PF_unimplemented,    // 63
    PF_unimplemented,    // 64
    PF_unimplemented,    // 65
    PF_unimplemented,    // 66
    SV_MoveToGoal,       // 67
    PF_precache_file,    // 68
    PF_make_static,      // 69
    PF_change_level,     // 70
    PF_unimplemented,    // 71
    PF_cvar_set,         // 72
    PF_center_print,     // 73
    PF_ambient_sound,    // 74
    PF_precache_model,   // 75
    PF_precache_sound,   // 76
    PF_precache_file,    // 77
    PF_set_spawn_parms,  // 78
};

// A slot has room for a vector; a scalar occupies its first component.
float PF_Float(int argument)
{
    return pr_globals->arguments[argument][0].number;
}

int PF_Int(int argument)
{
    return FloatToInt(PF_Float(argument));
}

Vector3 PF_Vector(int argument)
{
    return PR_Vector(pr_globals->arguments[argument]);
}

// Strings, entities and field offsets travel as integers in the same storage that holds floats.
// This reads the bits without conversion, and PF_String and PF_Edict build on it.
int32_t PF_Word(int argument)
{
    return pr_globals->arguments[argument][0].bits;
}

const char* PF_String(int argument)
{
    return PR_String(PF_Word(argument));
}

Edict& PF_Edict(int argument)
{
    return PR_Edict(PF_Word(argument));
}

Client* PF_Client(EntityValue entity)
{
    const int number = NUM_FOR_EDICT(PR_Edict(entity));
    // Players' entities follow the world, which is number 0, so entity 1 owns slot 0. With
    // maxclients at 4, entities 1 to 4 have a slot, while 0 and 5 give null.
    return number >= 1 && number <= svs.maxclients ? &svs.clients[number - 1] : nullptr;
}

const char* PF_VarString(int first)
{
    // The next call overwrites this buffer, so a caller must be done with the text, or have copied
    // it, before then.
    static char joined[256];
    joined[0] = '\0';
    // pr_argc is the number of arguments the program passed. If there are none from `first` on,
    // the result is an empty string.
    for (int argument = first; argument < pr_argc; ++argument)
        COM_AppendString(joined, PF_String(argument));
    return joined;
}

// Writes the first component only; the other two keep what they held, so a vector result needs
// PF_ReturnVector.
void PF_ReturnFloat(float value)
{
    pr_globals->return_value[0].number = value;
}

void PF_ReturnVector(const Vector3& value)
{
    PR_SetVector(pr_globals->return_value, value);
}

void PF_ReturnEdict(const Edict& edict)
{
    // Programs hold an entity as a word, not a pointer, so the reference is converted before it is
    // stored.
    PF_ReturnWord(PR_EntityValue(edict));
}

// Stores the bits as they are, for strings and entities. A number meant as a float must go through
// PF_ReturnFloat: the word 1 is not the float 1.0.
void PF_ReturnWord(int32_t value)
{
    pr_globals->return_value[0].bits = value;
}

// Looked up afresh at each call, so it follows the program when that assigns another entity to
// `self`.
Edict& PF_Self()
{
    return PR_Edict(pr_globals->self);
}
