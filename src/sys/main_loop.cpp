/*
 * Carries the program from its arguments to its exit. Sys_Main installs the error and print hooks,
 * reads the arguments, opens the dedicated console if asked, allocates the heap and starts the
 * host; then RunMainLoop waits and runs frames without ever returning. The program leaves that
 * loop through Sys_Quit or, on a fatal error, through EndWithError, and both shut the host and the
 * console bridge down.
 */
#include "sys/main_loop.h"

#include "client/client.h"
#include "client/server_list.h"
#include "foundation/arguments.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "host/host.h"
#include "host/variables.h"
#include "os/clock.h"
#include "os/console.h"
#include "os/files.h"
#include "os/message_box.h"
#include "os/signals.h"
#include "os/system_info.h"
#include "platform/video.h"
#include "platform/window_events.h"
#include "sound/sound.h"
#include "sys/bridge.h"
#include "sys/clock.h"
#include "sys/dedicated_console.h"
#include "sys/services.h"
#include "ui/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int64_t KIB = 1024;
constexpr int64_t MIB = 1024 * KIB;
constexpr int64_t MIN_AUTOMATIC_HEAP = 12 * MIB;
constexpr int64_t MAX_AUTOMATIC_HEAP = 32 * MIB;
constexpr int64_t MAX_HEAP = 2047 * MIB; // its offsets are 32-bit

constexpr int MAX_TICK_SLEEP_MS = 100;
constexpr int PAUSED_WAIT_MS = 50;
constexpr int INACTIVE_WAIT_MS = 20;

// May be entered again from the shutdown that it runs.
[[noreturn]] void EndWithError(const char* message)
{
    static bool entered;
    // True on the first entry only. An error raised by Host_Shutdown lands here again, and must
    // neither release the mouse nor start the shutdown a second time.
    const bool first = !std::exchange(entered, true);

    std::fprintf(stderr, "%s: %s\n", first ? "Kerfu Error" : "Double Kerfu Error", message);
    if (sys_dedicated) {
        Sys_ShowConsoleError(message);
    } else {
        if (first)
            VID_ReleaseMouse();
        os::ShowErrorBox(first ? "Kerfu Error" : "Double Kerfu Error", message);
    }

    if (first)
        Host_Shutdown();
    KHost_Shutdown();
    std::exit(1);
}

void FindExecutableFolder()
{
    const std::string path = os::ExecutablePath();
    if (path.empty())
        Sys_Error("FS_InitFilesystemEx: GetModuleFileName failed");
    // Keeps what precedes the last slash: "/games/kerfu/run" gives "/games/kerfu".
    COM_CopyString(sys_exedir, path.substr(0, path.rfind('/')));
}

int ChooseHeapSize()
{
    const os::MemoryStatus memory = os::PhysicalMemory();
    // With 16 MiB in all and 6 available, half the total wins with 8, and the lower limit raises
    // it to 12. A machine with 1 GiB gets the upper limit, 32.
    int64_t size = std::clamp(std::max(memory.available, memory.total / 2), MIN_AUTOMATIC_HEAP, MAX_AUTOMATIC_HEAP);
    if (const char* kibibytes = COM_ParmValue("-heapsize"))
        size = COM_ParseInt(kibibytes) * KIB;
    // Read after "-heapsize", so "-mem" wins when both are given. Neither is held to the automatic
    // limits, only to the final clamp, which makes the size fit an int.
    if (const char* mebibytes = COM_ParmValue("-mem"))
        size = COM_ParseInt(mebibytes) * MIB;
    return int(std::clamp<int64_t>(size, 0, MAX_HEAP));
}

// Takes the page faults now rather than in the middle of a game. Only a write makes the system supply a page.
void Sys_PageIn(void* base, int size)
{
    constexpr int PAGE = 4096;
    // The volatile access keeps the compiler from dropping writes that nothing reads.
    for (int offset = 0; offset < size; offset += PAGE)
        static_cast<volatile char*>(base)[offset] = 0;
}

HostParms PrepareParms()
{
    // "-minmemory" may raise the size later.
    const int size = ChooseHeapSize();
    // The block may be larger than the `memsize` reported below, which leaves room for the later
    // raise. Only the first `size` bytes are paged in.
    void* heap = Memory_Alloc(std::max(size, Host_MinimumMemory()));
    Sys_PageIn(heap, size);
    return {.basedir = sys_exedir,
            .cachedir = nullptr,
            .argc = com_argc,
            .argv = com_argv,
            .membase = heap,
            .memsize = size};
}

// One long sleep, then single milliseconds: waking a thousand times a second would cost more than an idle frame.
void WaitForServerTick(double previous)
{
    const auto remaining = [&] { return sys_ticrate.value - (Sys_Seconds() - previous); };
    // With a tick of 0.05 s of which 0.02 have passed, it sleeps 30 ms. The upper limit lets a
    // quit request be noticed during a long tick, and the lower one prevents a sleep of 0.
    while (remaining() > 0 && !os::QuitRequested())
        os::Sleep(std::clamp(FloatToInt(remaining() * 1000), 1, MAX_TICK_SLEEP_MS));
}

// A client that nobody is playing leaves the processor to others.
void WaitWhileInactive()
{
    // A paused game out of sight changes nothing on the screen, so it waits longer and skips the
    // redraw. An unpaused one must go on running its frames.
    if (cl.paused && (!vid_appactive || vid_minimized)) {
        Sys_WaitForInput(PAUSED_WAIT_MS);
        scr_skipupdate = true;
    } else if (!vid_appactive) {
        Sys_WaitForInput(INACTIVE_WAIT_MS);
    }
}

[[noreturn]] void RunMainLoop()
{
    for (double previous = Sys_Seconds();;) {
        if (sys_dedicated)
            WaitForServerTick(previous);
        else
            WaitWhileInactive();
        const double now = Sys_Seconds();
        Host_Frame(now - previous);
        // Takes the time from before the frame, so that the frame's own duration counts towards
        // the next one.
        previous = now;
    }
}

} // namespace

int Sys_Main(int argc, const char* const* argv)
{
    FindExecutableFolder();
    // Decided before the hooks, console and heap are set up, as the update mode runs without them.
    // Any argument that contains the text is enough.
    if (std::any_of(argv + 1, argv + argc, [](const char* text) { return std::strstr(text, "-server_update"); }))
        return ServerUpdate_Run();

    sys_hooks = {.fatal = EndWithError, .print = Sys_ConsoleOutput};
    os::CatchSignals();
    COM_InitArgv(argc, argv);
    if (COM_CheckParm("-dedicated"))
        Sys_OpenDedicatedConsole();
    if (os::WorkingFolder().empty())
        Sys_Error("Couldn't determine current directory");

    HostParms parms = PrepareParms();
    Sys_InitTimer();
    // Holds the mixer back until a matching S_UnblockSound.
    S_BlockSound();
    Sys_Printf("Host_Init\n");
    Host_Init(parms);
    RunMainLoop();
}

// The host goes down first, while the console, the bridge and the heap still exist.
void Sys_Quit()
{
    Host_Shutdown();
    os::CloseConsole();
    KHost_Shutdown();
    std::free(host_parms.membase);
    std::exit(0);
}
