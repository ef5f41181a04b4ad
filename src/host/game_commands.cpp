/*
 * Replaces the running map or game folder, connects the client to a server, and lets a player die
 * or pause. A new map first drops the client and the old server, then spawns the new server and
 * has the client connect to it. Connecting ends in Host_Reconnect_f, which puts cls.signon back to
 * 0. Host_Kill_f and Host_Pause_f first offer a typed command to Host_ForwardIfTyped, and act for
 * `host_client` only when it returns false.
 */
#include "host/game_commands.h"

#include "client/client.h"
#include "client/demo.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/command_source.h"
#include "host/config.h"
#include "host/variables.h"
#include "models/model.h"
#include "net/remote_queries.h"
#include "net/socket.h"
#include "progs/edict.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/server.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <string>

namespace {

// The command's words from `first` on, each followed by a blank.
std::string JoinArguments(int first)
{
    std::string text;
    for (int i = first; i < Cmd_Argc(); i++)
        text.append(Cmd_Argv(i)).push_back(' ');
    return text;
}

const Model* CurrentWorld()
{
    // The server's world comes first, being the only one a dedicated server has.
    if (sv.active)
        return sv.worldmodel;
    return cls.state == CLIENT_CONNECTED ? cl.worldmodel : nullptr;
}

void ChangeGameFolder(const char* name, const char* path)
{
    com_modified = true;
    CL_Disconnect();
    Host_ShutdownServer(true);
    Host_SaveConfig(); // into the folder that is being left

    COM_ReturnToBaseSearchPaths();
    // The base game is back in the search paths already, so only the name of the current folder
    // has to be set for it.
    if (COM_EqualNoCase(name, BASE_GAME))
        COM_CopyString(com_gamedir, path);
    else
        COM_AddGameDirectory(path);

    // Cached data may have been read from the old folder, where a file of the same name can
    // differ.
    Cache_Flush_f();
    Con_Printf("\"gamedir\" changed to \"%s\"\n", COM_SkipPath(com_gamedir));
}

} // namespace

void Host_Map_f()
{
    if (cmd_source != src_command)
        return;

    // With the loop off, a Host_EndGame during the spawn disconnects instead of going on to a
    // demo.
    cls.demonum = -1;
    CL_Disconnect();
    Host_ShutdownServer(false);
    key_dest = KEYDEST_GAME;
    SCR_BeginLoadingPlaque();

    // For "map start a b", `mapstring` becomes "map start a b " with a newline, and the spawn
    // parameters are "a b ". Those reach `cls` only if the server has come up.
    COM_CopyString(cls.mapstring, JoinArguments(0) + "\n");
    const std::string spawnparms = JoinArguments(2);
    svs.changelevel_issued = false;
    SV_SpawnServer(Cmd_Argv(1));

    if (sv.active && !sys_dedicated) {
        COM_CopyString(cls.spawnparms, spawnparms);
        Cmd_ExecuteString("connect local", src_command);
    }
}

void Host_Changelevel_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("changelevel <levelname> : continue game on a new level\n");
    } else if (!sv.active || cls.demoplayback) {
        Con_Printf("Only the server may changelevel\n");
    } else {
        // Must come before the spawn, which replaces the state that the players' parameters are
        // taken from.
        SV_SaveSpawnParms();
        SV_SpawnServer(Cmd_Argv(1));
    }
}

void Host_Restart_f()
{
    // Unlike a level change, this saves no spawn parameters, so players begin again with those
    // they brought into the level.
    if (sv.active && !cls.demoplayback && cmd_source == src_command)
        SV_SpawnServer(sv.name);
}

void Host_Reconnect_f()
{
    if (cls.demoplayback) {
        Con_DevPrintf("Demo playing; ignoring reconnect\n");
        return;
    }
    SCR_BeginLoadingPlaque();
    cls.signon = 0;
}

void Host_Connect_f()
{
    char address[NET_NAMELEN];
    COM_CopyString(address, Cmd_Argv(1));

    cls.demonum = -1;
    // Playback has to be over before Host_Reconnect_f runs below, since that ignores the request
    // during a demo.
    if (cls.demoplayback) {
        CL_StopPlayback();
        CL_Disconnect();
    }
    CL_EstablishConnection(address);
    Host_Reconnect_f();
    Rcon_SetDefaultServer(address);
}

void Host_Mapname_f()
{
    constexpr std::string_view FOLDER = "maps/";

    const Model* world = CurrentWorld();
    if (!world) {
        Con_Printf("no map loaded\n");
        return;
    }
    char name[sizeof world->name];
    // "maps/start.bsp" is shown as "start"; a name outside that folder loses only its extension.
    COM_StripExtension(world->name + (COM_StartsWithNoCase(world->name, FOLDER) ? FOLDER.size() : 0), name);
    Con_Printf("\"mapname\" is \"%s\"\n", name);
}

void Host_Gamedir_f()
{
    if (Cmd_Argc() < 2) {
        Con_Printf("\"gamedir\" is \"%s\"\n", COM_SkipPath(com_gamedir));
        return;
    }

    const std::string name = Cmd_Argv(1);
    char path[MAX_OSPATH];
    COM_FormatString(path, "%s/%s", com_basedir, name.c_str());
    if (name.find("..") != name.npos)
        Con_Printf("Relative pathnames are not allowed.\n");
    else if (COM_EqualNoCase(path, com_gamedir))
        Con_Printf("\"game\" is already \"%s\"\n", COM_SkipPath(com_gamedir));
    else
        ChangeGameFolder(name.c_str(), path);
}

void Host_Kill_f()
{
    if (Host_ForwardIfTyped())
        return;

    // Until it has entered, a client's edict is whatever the slot's last player left.
    if (!host_client->entered || sv_player->fields.health <= 0)
        Host_ClientPrintf("Can't suicide -- already dead!\n");
    else
        SV_RunNow(*sv_player, pr_globals->client_kill_func);
}

void Host_Pause_f()
{
    // Flips a bit of its own, so a pause that came from the server is kept.
    if (cmd_source == src_command && cls.demoplayback)
        cl.paused ^= PAUSED_LOCALLY;
    if (Host_ForwardIfTyped())
        return;

    if (pausable.value == 0) {
        Host_ClientPrintf("Pause not allowed.\n");
        return;
    }
    sv.paused = !sv.paused;
    Host_BroadcastPrintf(sv.paused ? "%s paused the game\n" : "%s unpaused the game\n", host_client->name);

    // Room for exactly the message number and its value. It goes out reliably, because a client
    // that missed it would stay in the wrong state until the next change.
    std::uint8_t storage[2];
    Sizebuf message = SZ_Over(storage);
    MSG_WriteByte(message, svc_setpause);
    MSG_WriteByte(message, sv.paused);
    SV_AppendReliable(message);
}
