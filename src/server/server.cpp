/*
 * Defines the server's global records and console variables, and registers those variables when
 * the server is set up. The other server code shares them through the extern declarations in the
 * header; the physics, for example, reads sv_gravity and sv_maxvelocity afresh each time, so a
 * changed value takes effect without a restart.
 */
#include "server/server.h"

#include "foundation/arguments.h"
#include "host/variables.h"
#include "server/spawn.h"

ServerStatic svs;
ServerState sv;
int current_skill;
Edict* sv_player;

Cvar sv_maxvelocity{"sv_maxvelocity", "2000"};
Cvar sv_gravity{.name = "sv_gravity", .string = "800", .server = 1};
Cvar sv_friction{.name = "sv_friction", .string = "4", .server = 1};
Cvar edgefriction{"edgefriction", "2"};
Cvar sv_stopspeed{"sv_stopspeed", "100"};
Cvar sv_maxspeed{.name = "sv_maxspeed", .string = "320", .server = 1};
Cvar sv_accelerate{"sv_accelerate", "10"};
Cvar sv_idealpitchscale{"sv_idealpitchscale", "0.8"};
Cvar sv_aim{"sv_aim", "0.93"};
Cvar sv_nostep{"sv_nostep", "0"};
Cvar sv_altnoclip{"sv_altnoclip", "1"};
Cvar hv_fullpitch{.name = "hv_fullpitch", .string = "0", .archive = true};
Cvar sv_cullentities{.name = "sv_cullentities", .string = "1", .server = 1};
Cvar sv_cullentities_notify{.name = "sv_cullentities_notify", .string = "0", .server = 1};
Cvar sv_defaultmap{"sv_defaultmap", ""};
Cvar sv_ipmasking{.name = "sv_ipmasking", .string = "1", .server = 1};
Cvar sv_progs{"sv_progs", "progs.dat"};
Cvar sv_allcolors{.name = "sv_allcolors", .string = "1", .server = 1};

void SV_Init()
{
    // Defining a variable above does not register it. A new one has to be added to this list as
    // well.
    for (Cvar* variable :
         {&sv_maxvelocity, &sv_gravity, &sv_friction, &edgefriction, &sv_stopspeed, &sv_maxspeed, &sv_accelerate,
          &sv_idealpitchscale, &sv_aim, &sv_nostep, &sv_altnoclip, &hv_fullpitch, &sv_cullentities,
          &sv_cullentities_notify, &sv_defaultmap, &sv_ipmasking, &sv_progs, &sv_allcolors})
        Cvar_RegisterVariable(*variable);

    // Applies only when the option was given on the command line; otherwise the variable keeps its
    // value.
    if (COM_CheckParm("-dedicated"))
        Cvar_Set(hv_connectmute, "3");

    SV_NameSubmodels();
}
