// The entries of the builtin table, by the file that defines them. The comments give their arguments and results.
#pragma once

#include "progs/builtins.h"

// values.cpp
void PF_random();           // -> 0..1
void PF_round();            // float -> float
void PF_floor();            // float -> float
void PF_ceil();             // float -> float
void PF_abs();              // float -> float
void PF_normalize();        // vector -> vector
void PF_vector_length();    // vector -> float
void PF_vector_to_yaw();    // vector -> whole degrees
void PF_vector_to_angles(); // vector -> angles in whole degrees
void PF_angle_vectors();    // angles; sets vec_forward, vec_right and vec_up
void PF_float_to_string();  // float -> string, valid until the next conversion
void PF_vector_to_string(); // vector -> string, likewise

// console.cpp
void PF_unimplemented();
void PF_error();        // strings
void PF_object_error(); // strings; also removes self
void PF_break();
void PF_developer_print(); // strings
void PF_dump_edicts();
void PF_print_edict(); // entity
void PF_trace_on();
void PF_trace_off();
void PF_cvar();          // name -> float
void PF_cvar_set();      // name, value, optional server flag
void PF_local_command(); // text
void PF_change_level();  // map

// entities.cpp
void PF_spawn();           // -> entity
void PF_remove();          // entity
void PF_set_origin();      // entity, origin
void PF_set_size();        // entity, mins, maxs
void PF_set_model();       // entity, name
void PF_Find();            // entity to start after, string field, text -> entity
void PF_find_radius();     // origin, radius -> the first of a list through `chain`
void PF_next_edict();      // entity -> entity
void PF_set_spawn_parms(); // client; sets parm1 to parm16
void PF_precache_sound();  // name -> name
void PF_precache_model();  // name -> name
void PF_precache_file();   // name -> name

// world.cpp
void PF_trace_line();     // start, end, move kind, entity to ignore; sets the trace_ globals
void PF_point_contents(); // point -> contents
void PF_check_client();   // -> a client that self may see, or the world
void PF_auto_aim();       // shooter, unused speed -> direction
void PF_walk_step();      // yaw, distance -> whether self moved
void PF_drop_to_floor();  // -> whether self landed
void PF_check_bottom();   // entity -> whether it can stand

// messages.cpp
void PF_sound();           // entity, channel, sample, volume, attenuation
void PF_ambient_sound();   // position, sample, volume, attenuation
void PF_particle();        // origin, direction, colour, count
void PF_light_style();     // style, pattern
void PF_make_static();     // entity
void PF_broadcast_print(); // strings
void PF_client_print();    // client, strings
void PF_center_print();    // client, strings
void PF_client_command();  // client, text
void PF_write_byte();      // destination, value; likewise the rest
void PF_write_short();
void PF_write_long();
void PF_write_coord();
void PF_write_angle();
void PF_write_string();
void PF_write_entity();
