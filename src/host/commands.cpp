/*
 * Registers the host's console commands and variables, and carries out quitting. The table pairs
 * each command's name with the function that runs it, and Host_InitCommands feeds it row by row to
 * the command system. Quitting has two stages: the command may go by way of a menu that asks
 * first, while Host_Quit leaves at once.
 */
#include "host/commands.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/system.h"
#include "host/admin.h"
#include "host/chat.h"
#include "host/cheats.h"
#include "host/clients.h"
#include "host/demo_loop.h"
#include "host/game_commands.h"
#include "host/ip_log.h"
#include "host/model_viewer.h"
#include "host/player_commands.h"
#include "host/random_chat.h"
#include "host/saved_games.h"
#include "host/signon.h"
#include "models/model.h"
#include "net/vcr.h"
#include "sys/main_loop.h"
#include "sys/version.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"

// On unless the user turns it off; Host_Quit_f treats any value but 0 as on.
Cvar cl_confirmquit{.name = "cl_confirmquit", .string = "1", .archive = true};

namespace {

Cvar host_mapname{"host_mapname", ""};

constexpr struct {
    // The names are string literals, so the pointers stay valid for the whole run.
    const char* name;
    CommandHandler handler;
} HOST_COMMANDS[] = {
    {"status", Host_Status_f},
    {"gamedir", Host_Gamedir_f},
    {"quit", Host_Quit_f},
    {"god", Host_God_f},
    {"notarget", Host_Notarget_f},
    {"fly", Host_Fly_f},
    {"map", Host_Map_f},
    {"restart", Host_Restart_f},
    {"changelevel", Host_Changelevel_f},
    {"connect", Host_Connect_f},
    {"reconnect", Host_Reconnect_f},
    {"name", Host_Name_f},
    {"noclip", Host_Noclip_f},
    {"version", Sys_Version_f},
    {"say", Host_Say_f},
    {"say_team", Host_Say_team_f},
    {"tell", Host_Tell_f},
    {"color", Host_Color_f},
    {"kill", Host_Kill_f},
    {"pause", Host_Pause_f},
    {"spawn", Host_Spawn_f},
    {"begin", Host_Begin_f},
    {"prespawn", Host_Prespawn_f},
    {"kick", Host_Kick_f},
    {"ping", Host_Ping_f},
    {"load", Host_Load_f},
    {"save", Host_Save_f},
    {"give", Host_Give_f},
    {"startdemos", Host_Startdemos_f},
    {"demos", Host_Demos_f},
    {"stopdemo", Host_Stopdemo_f},
    {"viewmodel", Host_Viewmodel_f},
    {"viewframe", Host_Viewframe_f},
    {"viewnext", Host_Viewnext_f},
    {"viewprev", Host_Viewprev_f},
    {"mcache", Mod_Mcache_f},
    {"kcexec", Host_Kcexec_f},
    {"identify", Host_Identify_f},
    {"ipdump", IPLog_Ipdump_f},
    {"ipmerge", IPLog_Ipmerge_f},
};

} // namespace

void Host_InitCommands()
{
    Host_InitRandomChat();
    // A new command needs only a row in the table and a handler that fits CommandHandler.
    for (const auto& [name, handler] : HOST_COMMANDS)
        Cmd_AddCommand(name, handler);

    Cvar_RegisterVariable(cl_confirmquit);
    Cvar_RegisterVariable(host_mapname);
}

void Host_Quit_f()
{
    // The menu appears only if all three conditions hold. Typing `quit` in the console leaves
    // without a question, and a dedicated server never opens the menu.
    if (cl_confirmquit.value != 0 && key_dest != KEYDEST_CONSOLE && !sys_dedicated)
        Menu_Quit_f();
    else
        Host_Quit();
}

void Host_Quit()
{
    VCR_StopRecording();
    CL_Disconnect();
    // The local player leaves first, then the server, if one is running, says goodbye to the rest;
    // `false` asks for an orderly end in which clients and game logic are told. Both steps need
    // the network, so they must precede Sys_Quit.
    Host_ShutdownServer(false);
    Sys_Quit();
}
