/*
 * Runs the text console of a dedicated server. Keys are polled without waiting and gathered by
 * EditLine in one static buffer, which Sys_ConsoleInput hands out when Enter completes a line.
 * Output goes to the console and to the remote-console reply alike. The fatal-error screen reuses
 * the same input path to wait for Enter.
 */
#include "sys/dedicated_console.h"

#include "foundation/arguments.h"
#include "foundation/text.h"
#include "host/plaintext.h"
#include "host/variables.h"
#include "net/rcon.h"
#include "os/console.h"
#include "os/signals.h"
#include "sys/bridge.h"
#include "sys/clock.h"

namespace {

constexpr double ERROR_READING_TIME = 60;

// An endless input without line ends must not keep the frame from running.
constexpr int MAX_KEYS_A_CALL = 4096;

char line[256];
size_t line_length;
bool return_on_enter; // even an empty line counts

int DescriptorAfter(const char* name)
{
    const char* value = COM_ParmValue(name);
    return value ? COM_ParseInt(value) : 0;
}

// Whether the key completed a line.
bool EditLine(char key)
{
    if (key == '\r') {
        os::EchoConsole("\r\n");
        // Only the length is reset: the text stays for the caller, until further keys overwrite
        // it.
        line[line_length] = '\0';
        line_length = 0;
        return *line || return_on_enter;
    }
    if (key == '\b' && line_length > 0) {
        os::EchoConsole("\b \b");
        // On an empty line a backspace falls through to the next test, which drops it as a control
        // character. Bytes from 128 up are negative there and dropped too.
        line_length--;
    } else if (static_cast<signed char>(key) >= ' ' && line_length < sizeof line - 1) {
        os::EchoConsole({&key, 1});
        line[line_length++] = key;
    }
    return false;
}

} // namespace

void Sys_OpenDedicatedConsole()
{
    sys_dedicated = true;
    os::OpenConsole();

    // In a replay these numbers are the recorded run's, whose front end is long gone.
    if (!COM_CheckParm("-playback"))
        KHost_Init(DescriptorAfter("-HFILE"), DescriptorAfter("-HPARENT"), DescriptorAfter("-HCHILD"));
}

void Sys_ConsoleOutput(const char* text)
{
    if (!sys_dedicated)
        return;

    char shown[2048];
    COM_CopyString(shown, text);
    if (hv_dekerfu.value != 0) {
        for (char* c = shown; *c; c++)
            *c = plaintext_table[uint8_t(*c)];
    }
    os::WriteConsole(shown);
    Rcon_AppendOutput(shown);
}

const char* Sys_ConsoleInput()
{
    for (int keys = 0; sys_dedicated && keys < MAX_KEYS_A_CALL; keys++) {
        const auto key = os::ReadConsoleKey();
        if (!key)
            break;
        if (EditLine(*key))
            return line;
    }
    return nullptr;
}

void Sys_ShowConsoleError(const char* message)
{
    constexpr const char* STARS = "***********************************\n";
    char banner[1200];
    COM_FormatString(banner, "\n%sERROR: %s\nPress Enter to exit\n%s", STARS, message, STARS);
    os::WriteConsole(banner);
    if (!os::ConsoleIsTerminal())
        return;

    // Lets a bare Enter end the wait, which otherwise lasts until a quit request or
    // ERROR_READING_TIME.
    return_on_enter = true;
    const double start = Sys_Seconds();
    while (!Sys_ConsoleInput() && !os::QuitRequested() && Sys_Seconds() - start < ERROR_READING_TIME)
        Sys_Sleep();
}
