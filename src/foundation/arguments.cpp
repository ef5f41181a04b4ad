/*
 * Keeps the command line for the whole program and answers questions about its switches.
 * COM_InitArgv must run first: it copies the argument pointers, joins them into a masked text, and
 * sets the flags by way of COM_CheckParm.
 */
#include "foundation/arguments.h"

#include "foundation/text.h"

#include <algorithm>
#include <cstring>

int com_argc;
const char* const* com_argv;
char com_cmdline[256];

bool standard_game = true;
bool com_plenk;
bool com_tarvenor;
bool com_conhide;
bool com_nosoundwarn;

namespace {

constexpr const char* SAFE_SWITCHES[] = {"-stdvid",   "-nolan",   "-nosound", "-nocdaudio",
                                         "-joystick", "-nomouse", "-dibonly"};

// Room for the arguments, for the switches that -safe adds and for the closing blank.
const char* kept_arguments[MAX_NUM_ARGVS + std::size(SAFE_SWITCHES) + 1];

// Where a password command ends in the argument, or npos.
size_t EndOfPasswordCommand(std::string_view argument)
{
    // Takes the earlier of the two commands, so nothing after the first one is shown.
    size_t end = argument.npos;
    for (const std::string_view command : {"+rcon_password", "+hv_password"}) {
        if (const size_t start = argument.find(command); start != argument.npos)
            end = std::min(end, start + command.size());
    }
    return end;
}

// Anyone can query the joined line, and it is written to the configuration, so passwords stay out of it.
void JoinCommandLine(std::span<const char* const> arguments)
{
    constexpr std::string_view MASK = "****";

    com_cmdline[0] = '\0';
    bool in_password = false;
    for (const std::string_view argument : arguments) {
        // A password may be several words, so masking goes on until the next switch or command:
        // "+rcon_password", "my", "word", "-safe" is joined as "+rcon_password **** **** -safe".
        if (argument.starts_with('+') || argument.starts_with('-'))
            in_password = false;

        const size_t end = EndOfPasswordCommand(argument);
        COM_AppendString(com_cmdline, in_password ? MASK : argument.substr(0, end));
        // Covers a command and its password inside one argument. When the command ends the
        // argument, the words that follow are masked instead.
        if (end < argument.size()) {
            COM_AppendString(com_cmdline, " ");
            COM_AppendString(com_cmdline, MASK);
        }
        COM_AppendString(com_cmdline, " ");
        in_password |= end != argument.npos;
    }
}

} // namespace

void COM_InitArgv(int argc, const char* const* argv)
{
    // Arguments beyond the limit are dropped.
    com_argc = std::min(argc, MAX_NUM_ARGVS);
    std::copy_n(argv, com_argc, kept_arguments);
    com_argv = kept_arguments;
    // Joined before -safe adds its switches, so com_cmdline shows only what was passed in.
    JoinCommandLine({com_argv, size_t(com_argc)});

    if (COM_CheckParm("-safe")) {
        for (const char* name : SAFE_SWITCHES)
            kept_arguments[com_argc++] = name;
    }
    // Lies just past the end and is not counted in com_argc.
    kept_arguments[com_argc] = " ";

    com_plenk = COM_CheckParm("-plenk");
    com_tarvenor = COM_CheckParm("-tarvenor");
    standard_game = !com_plenk && !com_tarvenor;
    com_conhide = COM_CheckParm("-conhide");
    com_nosoundwarn = COM_CheckParm("-nosoundwarn");
}

int COM_CheckParm(const char* name)
{
    // Skips the program's path, which leaves 0 free to mean that the switch is absent.
    for (int i = 1; i < com_argc; i++) {
        if (com_argv[i] && std::strcmp(com_argv[i], name) == 0)
            return i;
    }
    return 0;
}

const char* COM_ParmValue(const char* name)
{
    const int index = COM_CheckParm(name);
    return index && index + 1 < com_argc ? com_argv[index + 1] : nullptr;
}
