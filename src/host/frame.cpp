// The host frame: input and commands, the local server, the client, the screen and the sound, in that order.

#include "capture/capture.h"
#include "client/client.h"
#include "client/entity.h"
#include "client/move.h"
#include "client/variables.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/random.h"
#include "foundation/text.h"
#include "host/commands.h"
#include "host/errors.h"
#include "host/host.h"
#include "host/variables.h"
#include "net/net.h"
#include "net/vcr.h"
#include "os/signals.h"
#include "platform/input.h"
#include "platform/window_events.h"
#include "progs/progs.h"
#include "render/particles.h"
#include "render/render.h"
#include "server/physics.h"
#include "server/server.h"
#include "sound/sound.h"
#include "sys/clock.h"
#include "sys/dedicated_console.h"
#include "ui/console_view.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <algorithm>

double realtime;
double host_frametime;
double host_time;
int host_framecount;

namespace {

constexpr float MIN_FRAME_RATE_CAP = 10;
constexpr float MAX_DEMO_SPEED = 20;
constexpr double MIN_FRAME_TIME = 0.001;
constexpr double MAX_FRAME_TIME = 0.1;

constexpr double PORT_REFRESH_INTERVAL = 60;
constexpr int PROFILED_FRAMES = 1000;

double oldrealtime; // of the last frame that ran

void Host_ReadConsoleInput()
{
    // A long piped script waits its turn instead of overflowing the buffer.
    constexpr int ROOM_TO_LEAVE = 4096;
    while (Cbuf_FreeSpace() > ROOM_TO_LEAVE) {
        const char* line = Sys_ConsoleInput();
        if (!line)
            break;
        Cbuf_AddText(COM_FormatTemp("%s\n", line));
    }
}

void RefreshListeningSocket()
{
    static double last_refresh;
    // A time more than a second behind the last refresh means that the server's clock has started
    // over. With the last refresh at 500, a time of 1 refreshes at once instead of waiting until
    // 560.
    if (sv.time < last_refresh - 1 || sv.time > last_refresh + PORT_REFRESH_INTERVAL) {
        last_refresh = sv.time;
        Cmd_ExecuteString(COM_FormatTemp("port %d\n", host_port), src_command);
    }
}

void Simulate()
{
    Sys_PumpMessages();
    IN_SendJoystickKeys();
    host_scripts_started = true;
    Cbuf_Execute();
    NET_Poll();

    // A local server gets this frame's move at once; for a remote one it waits for the typed commands.
    if (sv.active)
        CL_WriteToServer();
    else if (con_forcedup && key_dest == KEYDEST_GAME)
        IN_PollDirectInputWheel();

    Host_ReadConsoleInput();
    if (sv.active)
        Host_ServerFrame();
    // Tested anew, because Host_ServerFrame can end the local server.
    if (!sv.active)
        CL_WriteToServer();

    host_time += host_frametime;
    if (cls.state == CLIENT_CONNECTED)
        CL_ReadFromServer();
}

void UpdateSound()
{
    if (cls.signon == SIGNONS) {
        S_Update(r_origin, vright);
        CL_DecayLights();
    } else {
        S_Update({}, {});
    }
}

void PrintSpeeds(double simulated, double drawn)
{
    static double previous_end;
    const double end = Sys_Seconds();
    // The server's share is counted from the end of the previous frame's sound, so it also takes
    // in the wait between the two frames.
    const int server = FloatToInt((simulated - previous_end) * 1000);
    const int graphics = FloatToInt((drawn - simulated) * 1000);
    const int sound = FloatToInt((end - drawn) * 1000);
    // Kept up to date even while nothing is printed; otherwise the first line after host_speeds is
    // set would cover all the time since the last one.
    previous_end = end;

    if (host_speeds.value != 0)
        Con_Printf("%3i tot %3i server %3i gfx %3i snd\n", server + graphics + sound, server, graphics, sound);
}

void RunDueFrame()
{
    // The server times its keep-alives by `realtime`, so a replay must be able to reproduce that too.
    if (VCR_BeginFrame())
        realtime = oldrealtime = host_time;
    Simulate();

    const double simulated = Sys_Seconds();
    SCR_UpdateScreen();
    R_MoveParticles();
    const double drawn = Sys_Seconds();
    UpdateSound();
    PrintSpeeds(simulated, drawn);

    if (!cls.demoplayback && cl_demorewind.value != 0) {
        Cvar_Set(cl_demorewind, "0");
        Con_Printf("Demorewind is only enabled during playback\n");
    }
    host_framecount++;
}

void Host_RunFrame(double time)
{
    // A throw skips whatever is left of the frame, the drawing and the frame count included. It
    // must not get past this point, since Host_Frame has no handler of its own.
    try {
        if (os::QuitRequested())
            Host_Quit();

        COM_Random(); // so that what the game logic draws depends on timing
        if (Host_ComputeFrameTime(time))
            RunDueFrame();
        else if (!sv.active && cl.movemessages > DISCARDED_MOVES)
            CL_SendMove();
    } catch (const HostAbortFrame&) {
        // Already reported and cleaned up after; the next frame starts afresh.
    }
}

void AddToProfile(double seconds)
{
    static double sum;
    static int frames;

    sum += seconds;
    // The sum is in seconds, so 3 seconds over 1000 frames print as 3 msec. Both counters then
    // start again, and each line stands for its own 1000 frames.
    if (++frames < PROFILED_FRAMES)
        return;
    const int clients = int(std::ranges::count(SV_Clients(), true, &Client::active));
    Con_Printf("serverprofile: %2i clients %2i msec\n", clients, FloatToInt(sum * 1000 / frames));
    sum = 0;
    frames = 0;
}

} // namespace

bool Host_ComputeFrameTime(double time)
{
    realtime += time;

    const bool uncapped = cls.capturedemo || cls.timedemo;
    // A cap of 50 makes a frame due after 20 ms. A call after 15 ms returns false but leaves
    // `oldrealtime` alone, so the time adds up until a later call reaches the limit. Caps below 10
    // count as 10, which also keeps zero out of the division.
    if (!uncapped && realtime - oldrealtime < 1.0 / std::max(MIN_FRAME_RATE_CAP, hv_maxfps.value)) {
        if (host_sleep.value != 0)
            Sys_Sleep();
        return false;
    }

    // While capturing, the frame's length comes from the capture and not from the clock, however
    // long the frame took to make.
    host_frametime = Capture_IsActive() ? Capture_FrameTime() : realtime - oldrealtime;
    if (cls.demoplayback)
        host_frametime *= std::min(std::max(0.0f, cl_demospeed.value), MAX_DEMO_SPEED);
    oldrealtime = realtime;

    // A positive host_timescale wins over host_framerate, and either one bypasses the limits in
    // the last branch. With neither set, a stall of 2 seconds moves the game on by only 0.1, and a
    // length of zero, as from a cl_demospeed of 0, becomes 0.001.
    if (host_timescale.value > 0)
        host_frametime *= host_timescale.value;
    else if (host_framerate.value > 0)
        host_frametime = host_framerate.value;
    else
        host_frametime = std::clamp(host_frametime, MIN_FRAME_TIME, MAX_FRAME_TIME);
    return true;
}

void Host_ServerFrame()
{
    RefreshListeningSocket();
    // Set before the clients and the physics run, because the game's own code reads the frame's
    // length from here.
    pr_globals->frame_time = float(host_frametime);

    SV_ClearDatagram();
    SV_CheckForNewClients();
    if (!sv.active) // a remote console command ended the game
        return;
    SV_RunClients();
    // While time stands still, clients are still heard and answered; only the physics waits.
    if (SV_TimeRuns())
        SV_Physics();
    SV_SendClientMessages();
}

void Host_Frame(double time)
{
    // Read once, because a command in the frame can change serverprofile. Were it asked again
    // afterwards, a profile switched on in mid-frame would be measured from a start of 0.
    const bool profiling = serverprofile.value != 0;
    const double start = profiling ? Sys_Seconds() : 0;
    Host_RunFrame(time);
    if (profiling)
        AddToProfile(Sys_Seconds() - start);
}
