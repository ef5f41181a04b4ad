/*
 * Gathers the engine's dealings with the system around it: the lock between running copies, child
 * processes, the clipboard, process priority and a description of the machine. Sys_InitSystemInfo
 * builds that description once and registers the console commands and the priority variable. The
 * rest is called on demand and mostly turns a failure into a console message, so the game goes on.
 */
#include "sys/services.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/math.h"
#include "foundation/text.h"
#include "os/clipboard.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/system_info.h"
#include "platform/gl.h"
#include "sys/clock.h"
#include "sys/version.h"

#include <cerrno>
#include <cmath>

char sys_exedir[MAX_OSPATH];

namespace {

constexpr int LOCK_ATTEMPTS = 10;
constexpr int LOCK_RETRY_MS = 1000;

Cvar sys_highpriority{"sys_highpriority", "0"};
char system_line[1024];

const char* LockPath()
{
    return COM_FormatTemp("%s/lock.dat", com_gamedir);
}

// A signal ends a sleep early, but must not make us break another copy's lock before its time.
void WaitWholly(int milliseconds)
{
    // Fixes the end time first and sleeps for what is left after each early waking. Rounding up
    // matters at the end: 0.4 ms left becomes a sleep of 1 ms, not a busy loop of zero-length
    // ones.
    const double until = Sys_Seconds() + milliseconds / 1000.0;
    for (double left = milliseconds / 1000.0; left > 0; left = until - Sys_Seconds())
        os::Sleep(FloatToInt(std::ceil(left * 1000)));
}

void DescribeMachine()
{
    constexpr int64_t MIB = 1 << 20;
    // Adding half a MiB rounds to the nearest: 8191.6 MiB is shown as 8192.
    COM_FormatString(system_line, "%dMB", int((os::PhysicalMemory().total + MIB / 2) / MIB));

    os::Processor processor = os::DescribeProcessor();
    if (!processor.name.empty())
        COM_AppendString(system_line, COM_FormatTemp(", %.255s", COM_TrimLeadingSpace(processor.name.data())));
    if (processor.megahertz != 0)
        COM_AppendString(system_line, COM_FormatTemp(" %dMHz", processor.megahertz));
    // Appears only if the renderer's name is known when Sys_InitSystemInfo runs; the line is not
    // rebuilt afterwards.
    if (*gl_renderer)
        COM_AppendString(system_line, COM_FormatTemp(", %s", gl_renderer));
}

void Sys_Sysinfo_f()
{
    Con_Printf("%s\n", system_line);
}

void Sys_Homepage_f()
{
    if (os::OpenOnDesktop(HOLVARIN_HOMEPAGE_URL))
        Con_Printf("%s home page opened in default browser\n", ENGINE_NAME);
    else
        Con_Printf("Opening home page failed\n");
}

void Sys_Openkerfufolder_f()
{
    if (os::OpenOnDesktop(sys_exedir))
        Con_Printf("Kerfu folder opened in Explorer\n");
    else
        Con_Printf("Opening Kerfu folder failed\n");
}

void Sys_Sleep_f()
{
    if (Cmd_Argc() == 1) {
        Con_Printf("Usage: %s <milliseconds> : let system sleep and yield cpu\n", Cmd_Argv(0));
        return;
    }
    const int milliseconds = COM_ParseInt(Cmd_Argv(1));
    Con_Printf("Sleeping %i milliseconds ...\n", milliseconds);
    os::Sleep(milliseconds);
}

void Sys_Highpriority_f()
{
    const auto choose = [](os::Priority priority, const char* name) {
        if (os::SetPriority(priority))
            Con_Printf("Process priority set to %s\n", name);
        else
            Con_Printf("Changing process priority failed\n");
    };
    // Exactly 1 and -1 choose the high and the idle priority after conversion to an integer; any
    // other value restores the normal one.
    switch (FloatToInt(sys_highpriority.value)) {
    case 1: return choose(os::Priority::HIGH, "high");
    case -1: return choose(os::Priority::IDLE, "low");
    default: return choose(os::Priority::NORMAL, "normal");
    }
}

} // namespace

// The file's existence is the lock. A copy that finds it there tries 10 times, waiting a second
// after each attempt, then warns and goes on without it. The caller is not told which way it
// ended.
void Sys_GetLock()
{
    for (int attempt = 0; attempt < LOCK_ATTEMPTS; attempt++) {
        if (os::CreateNewFile(LockPath()))
            return;
        if (errno != EEXIST) // nobody holds it; waiting would not make the folder writable
            break;
        WaitWholly(LOCK_RETRY_MS);
    }
    Sys_Printf("Warning: could not open lock; using crowbar\n");
}

// Removing the file lets the next attempt of a waiting copy succeed.
void Sys_ReleaseLock()
{
    os::RemoveFile(LockPath());
}

os::Process Sys_StartTrawlet(std::span<const char* const> arguments)
{
    // Joined for the message only. The process gets the separate arguments, so a space inside one
    // of them does not split it.
    std::string command_line;
    for (const char* argument : arguments)
        command_line.append(command_line.empty() ? "" : " ").append(argument);
    Con_DevPrintf("Sys_StartTrawlet commandline: %s\n", command_line.c_str());

    const os::Process process = os::StartProcess(arguments, sys_exedir);
    if (!process)
        Con_Printf("Couldn't execute server browser process\n");
    return process;
}

// Returns 1 while the process runs, 0 once it has ended and -1 on failure. `exit_code` is left
// untouched on failure but is also written while the process still runs, so it means something
// only after a 0.
int Sys_PollProcess(os::Process process, int& exit_code)
{
    if (!process) {
        Con_Printf("WARNING: NULL process handle\n");
        return -1;
    }
    const os::ProcessStatus status = os::PollProcess(process);
    if (status.state == os::ProcessStatus::UNKNOWN) {
        Con_Printf("WARNING: GetExitCodeProcess failed\n");
        return -1;
    }
    exit_code = status.exit_code;
    return status.state == os::ProcessStatus::RUNNING;
}

void Sys_CopyToClipboard(const char* text)
{
    os::SetClipboardText(text);
}

void Sys_InitSystemInfo()
{
    const std::string name = os::SystemName();
    // An unnamed system is fatal, unlike a missing processor name or speed, which DescribeMachine
    // just leaves out.
    if (name.empty())
        Sys_Error("Couldn't get OS info");
    Con_Printf("Operating System: %.29s\n", name.c_str());
    DescribeMachine();

    Cmd_AddCommand("homepage", Sys_Homepage_f);
    Cmd_AddCommand("openkerfufolder", Sys_Openkerfufolder_f);
    Cmd_AddCommand("sysinfo", Sys_Sysinfo_f);
    Cmd_AddCommand("sleep", Sys_Sleep_f);
    Cvar_RegisterVariable(sys_highpriority, Sys_Highpriority_f);
}
