// Start-up and shutdown of all modules, each in its order.

#include "host/host.h"

#include "capture/capture.h"
#include "client/chase.h"
#include "client/client.h"
#include "client/download.h"
#include "client/forward.h"
#include "client/server_list.h"
#include "client/view.h"
#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/file_handles.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "foundation/wad.h"
#include "host/commands.h"
#include "host/config.h"
#include "host/game_commands.h"
#include "host/hooks.h"
#include "host/ip_log.h"
#include "host/variables.h"
#include "models/draw.h"
#include "models/model.h"
#include "net/net.h"
#include "net/vcr.h"
#include "platform/input.h"
#include "platform/video.h"
#include "progs/progs.h"
#include "render/render.h"
#include "server/server.h"
#include "sound/sound.h"
#include "sys/dedicated_console.h"
#include "sys/services.h"
#include "ui/console_view.h"
#include "ui/history.h"
#include "ui/keys.h"
#include "ui/matrix.h"
#include "ui/menu/menu.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

#include <algorithm>
#include <utility>

HostParms host_parms;
const uint8_t* host_basepal;
bool host_cmdlinedemo;
bool host_scripts_started;

namespace {

constexpr int MIN_MEMORY = 5570560;
constexpr int MIN_MEMORY_WITH_EXPANSION = 6619136;
constexpr double MIB = 1 << 20;
constexpr int PALETTE_SIZE = 256 * 3;

constexpr int DEFAULT_SLOTS = 8;
constexpr int MIN_SLOT_RECORDS = 4;

int host_hunklevel; // what lies above belongs to the current map

void CheckInstallation(HostParms& parms)
{
    if (Sys_FileExists("opengl32.dll"))
        Sys_Error("OpenGL32.dll found in Kerfu folder.  You must delete this file from your Kerfu folder to run this "
                  "engine.");

    const int host_minmemory = Host_MinimumMemory();
    // Changes the caller's parameters, which Memory_Init later reads, so the whole heap shrinks to
    // the minimum. With -minmemory the test below can no longer fail.
    if (COM_CheckParm("-minmemory"))
        parms.memsize = host_minmemory;
    if (parms.memsize < host_minmemory)
        Sys_Error("Only %4.1f megs of memory available, can't execute game", parms.memsize / MIB);
}

void Host_InitClientSlots()
{
    const bool dedicated = COM_CheckParm("-dedicated");
    const bool listen = COM_CheckParm("-listen");
    cls.state = dedicated ? CLIENT_DEDICATED : CLIENT_DISCONNECTED;
    if (dedicated && listen)
        Sys_Error("Only one of -dedicated or -listen can be specified");

    svs.maxclients = 1;
    svs.maxclientslimit = MAX_SCOREBOARD;
    if (dedicated || listen) {
        const char* argument = COM_ParmValue(dedicated ? "-dedicated" : "-listen");
        const int wanted = argument ? COM_ParseInt(argument) : 0;
        // "-listen 2" gives 2 players and 4 records. "-listen" alone, or with a number below 1,
        // gives 8 of both, and a number above MAX_SCOREBOARD is cut to it. Without either option
        // there is one player, but records for MAX_SCOREBOARD.
        svs.maxclients = wanted < 1 ? DEFAULT_SLOTS : std::min(wanted, MAX_SCOREBOARD);
        svs.maxclientslimit = std::max(svs.maxclients, MIN_SLOT_RECORDS);
    }
    // Allocated during start-up and so below `host_hunklevel`, which lets the records outlive
    // every Host_ClearMemory. There must be one for each slot up to the limit, not just for
    // `maxclients`.
    svs.clients = Hunk_AllocArray<Client>(svs.maxclientslimit, "clients").data();
    Cvar_Set(deathmatch, svs.maxclients > 1 ? "1" : "0");
}

void Host_InitLocal()
{
    Host_InitCommands();
    Host_RegisterVariables();
    Cmd_AddCommand("writeconfig", Host_Writeconfig_f);
    Cmd_AddCommand("mapname", Host_Mapname_f);
    Cmd_AddCommand("cmd", Cmd_ForwardToServer);
    Cmd_AddCommand("matrix", SCR_Matrix_f);
    Host_InitClientSlots();
    host_time = 1.0;
}

void InitCommonModules(HostParms& parms)
{
    // The heap comes first because later steps allocate from it, and the command buffer, commands
    // and variables come next because the modules after them register their own.
    Memory_Init(parms.membase, parms.memsize);
    Cbuf_Init();
    Cmd_Init();
    Cvar_Init();
    V_Init();
    Chase_Init();

    // A replay brings its own command line, which may be a dedicated server's.
    Host_InitVCR(parms);
    if (!sys_dedicated && COM_CheckParm("-dedicated"))
        Sys_OpenDedicatedConsole();

    COM_Init(parms.basedir, parms.cachedir);
    host_parms.basedir = com_basedir;
    Host_InitLocal();
    W_LoadWadFile("gfx.wad");
    Key_Init();
    Con_Init();
    Con_InitView();
    Menu_Init();
    PR_Init();
    Mod_Init();
    NET_Init();
    SV_Init();
    IPLog_Init();
    SList_Init();
}

void InitClientModules()
{
    uint8_t* palette = COM_LoadHunkFile("gfx/palette.lmp");
    // `com_filesize` belongs to the file loaded last, so it has to be checked before anything else
    // is loaded. A palette needs 768 bytes.
    if (!palette || com_filesize < PALETTE_SIZE)
        Sys_Error("Couldn't load gfx/palette.lmp");
    host_basepal = palette;

    // Video goes first, since the drawing modules after it need its OpenGL context.
    VID_Init(palette);
    Draw_Init();
    SCR_Init();
    R_Init();
    S_Init();
    Sbar_Init();
    CL_Init();
    IN_Init();
    Sys_InitSystemInfo();
}

// As when the desktop opens a demo with this program.
void QueueDemoNamedFirst()
{
    // Only the first argument counts, and options and "+" commands are passed over. Without
    // arguments the name is empty and fails the extension test.
    const char* name = com_argc > 1 ? com_argv[1] : "";
    if (*name == '-' || *name == '+' || !COM_EqualNoCase(COM_FileExtension(name), "dem"))
        return;
    // Such a file name would run as commands.
    if (std::string_view(name).find_first_of("\"\n") != std::string_view::npos)
        return;
    Cbuf_AddText(COM_FormatTemp("playdemo \"%s\"\n", name));
    // Makes Host_Startdemos_f do nothing, so that a start-up script cannot put its demo loop in
    // place of this demo.
    host_cmdlinedemo = true;
}

} // namespace

int Host_MinimumMemory()
{
    return standard_game ? MIN_MEMORY : MIN_MEMORY_WITH_EXPANSION;
}

void Host_Init(HostParms& parms)
{
    CheckInstallation(parms);
    // Copied after CheckInstallation, which may have changed `memsize`.
    host_parms = parms;
    Host_InstallHooks();

    InitCommonModules(parms);
    Con_Printf("Exe: 13:41:25 Oct 22 2012\n");
    Con_Printf("%4.1f megabyte heap\n", parms.memsize / MIB);

    // Host_InitLocal has set the state by now, from the command line. A dedicated server loads no
    // palette and starts no video, sound or input.
    if (cls.state != CLIENT_DEDICATED) {
        InitClientModules();
        QueueDemoNamedFirst();
        Cbuf_AddText("\nsavefov\nsavesensitivity\n");
    }
    // Inserted ahead of the text queued above, so the script's settings are made before
    // "playdemo", "savefov" and "savesensitivity" run.
    Cbuf_InsertText("exec kerfu.rc\n");

    // The mark is taken after the last allocation of start-up. Anything that is put on the low
    // hunk later is lost at the next Host_ClearMemory, so permanent data must be allocated before
    // this.
    Hunk_Alloc(0, "-HOST_HUNKLEVEL-");
    host_hunklevel = Hunk_LowMark();

    host_initialized = true;
    Con_Printf("Host Initialized\n");
    Sys_Printf("========Kerfu Initialized=========\n");
}

void Host_ClearMemory()
{
    Con_DevPrintf("Clearing memory\n");
    Mod_ClearAll();
    // The level is 0 until Host_Init has taken it; freeing down to that would also take the memory
    // of the modules already started.
    if (host_hunklevel != 0)
        Hunk_FreeToLowMark(host_hunklevel);
    sv = {};
    cl = {};
    // `cls` outlives the map, so only its signon count goes back.
    cls.signon = 0;
}

void Host_Shutdown()
{
    static bool done;
    // The flag is set before any work is done, so an error in a step below that leads back here
    // returns at once instead of shutting modules down twice.
    if (std::exchange(done, true)) {
        std::printf("recursive shutdown\n");
        return;
    }
    // Also keeps RefreshWhileLoading from drawing when something prints while the modules go away.
    scr_disabled_for_loading = true;

    CL_AbortDownload();
    Capture_Stop();
    // The files are written while the modules that hold their contents are still running.
    Host_SaveConfig();
    IPLog_WriteFile();
    // Shutdown can also follow an error early in start-up, before there is any history to save.
    if (con_initialized)
        Key_WriteHistory();

    NET_Shutdown();
    S_Shutdown();
    IN_Shutdown();
    if (!sys_dedicated)
        VID_Shutdown();
}
