// The console's start-up and its family of print functions.

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/console/internal.h"
#include "foundation/text.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

// Formats console text and passes it through one function, Output, to the system's output, the
// log, the scroll-back and the screen. The last two are left out until Con_Init is nearly done,
// and on a dedicated server. A flag shared by Output and HoldRefresh keeps a redraw from starting
// another. Con_Init has to set up the ring before it sets `con_initialized`, because printing to
// the ring needs its memory and width.
bool con_initialized;
ConsoleHooks con_hooks;

Cvar developer{"developer", "0"};
Cvar con_notifytime{"con_notifytime", "3"};
Cvar con_notifylines{"con_notifylines", "4"};
Cvar con_nocenterprint{"con_nocenterprint", "0"};

namespace {

constexpr int MAX_PRINT = 16384;
constexpr int MAX_BAR = 40;

constexpr char BAR_LEFT = 29;
constexpr char BAR_MIDDLE = 30;
constexpr char BAR_RIGHT = 31;

Cvar con_logcenterprint{"con_logcenterprint", "1"};

// Set while the screen must not be redrawn: whatever a redraw prints must not start another.
bool refresh_held;

void Output(const char* text)
{
    // The "%s" keeps percent signs in the text from being read as formats.
    Sys_Printf("%s", text);
    Con_DebugLog(text);
    if (!con_initialized || sys_dedicated)
        return;

    Con_Print(text);
    if (!refresh_held && con_hooks.refresh_screen) {
        // Prints made by the hook still reach the ring, but cannot call the hook again and recurse
        // without end.
        const HoldRefresh hold;
        con_hooks.refresh_screen();
    }
}

void Con_Time_f()
{
    const std::time_t now = std::time(nullptr);
    char text[80];
    std::strftime(text, sizeof text, "%B %d, %Y - %I:%M:%S %p", std::localtime(&now));
    Con_Printf("%s \n", text);
}

} // namespace

// Keeps the earlier state, so that holds nest: an inner one puts back true, and only the outermost
// lets redraws go on.
HoldRefresh::HoldRefresh() : was_held_(std::exchange(refresh_held, true)) {}

HoldRefresh::~HoldRefresh()
{
    refresh_held = was_held_;
}

void Con_Init()
{
    // Comes first so that later start-up text is logged. It prints before the ring exists, and
    // `con_initialized` being false keeps that text out of the ring.
    Con_InitLog();
    Con_InitRing();

    for (Cvar* variable : {&con_notifytime, &con_notifylines, &con_logcenterprint, &con_nocenterprint})
        Cvar_RegisterVariable(*variable);
    Cmd_AddCommand("clear", Con_Clear_f);
    Cmd_AddCommand("condump", Con_Condump_f);
    Cmd_AddCommand("time", Con_Time_f);
    Cmd_AddCommand("copy", Con_Copy_f);

    con_initialized = true;
    Con_Printf("Console initialized\n");
}

void Con_Printf(const char* format, ...)
{
    char text[MAX_PRINT];
    FORMAT_ARGUMENTS(text, format);
    Output(text);
}

void Con_PrintfNoUpdate(const char* format, ...)
{
    char text[1024];
    FORMAT_ARGUMENTS(text, format);
    const HoldRefresh hold;
    Output(text);
}

void Con_DevPrintf(const char* format, ...)
{
    if (developer.value == 0)
        return;
    char text[MAX_PRINT];
    FORMAT_ARGUMENTS(text, format);
    Output(text);
}

void Con_Success(const char* format, ...)
{
    char text[MAX_PRINT];
    FORMAT_ARGUMENTS(text, format);
    Output(text);
}

void Con_Warning(const char* format, ...)
{
    char text[MAX_PRINT];
    FORMAT_ARGUMENTS(text, format);
    // A mark colours the whole print it begins, so the prefix is a print of its own and the
    // message keeps the normal font. The redraw is left to the Output below, which then shows
    // both.
    Con_PrintfNoUpdate("%cWarning: ", CON_MARK_COLOURED);
    Output(text);
}

void Con_CenteredPrintf(int width, const char* format, ...)
{
    char text[MAX_PRINT];
    FORMAT_ARGUMENTS(text, format);
    width = std::min(width, con_linewidth);

    for (const char* line = text; *line;) {
        const int length = int(std::strcspn(line, "\n"));
        // Half of the free space goes in front: a line of 10 in a width of 40 gets (40 - 10) / 2 =
        // 15 blanks. A line wider than that gets none.
        Con_Printf("%*s%.*s\n", std::max(0, (width - length) / 2), "", length, line);
        // Steps over the newline, or stops on the terminator. A newline at the very end therefore
        // adds no blank line.
        line += line[length] ? length + 1 : length;
    }
}

const char* Con_MakeBarLine(int length)
{
    // Shared by all calls, so each bar overwrites the one before. The two extra places are for the
    // newline and the terminator.
    static char bar[MAX_BAR + 2];

    // `con_linewidth` is 0 before the ring is set up; the lower bound of 1 keeps the writes to
    // both ends inside the array.
    length = std::clamp(std::min(length, con_linewidth), 1, MAX_BAR);
    std::fill_n(bar, length, BAR_MIDDLE);
    bar[0] = BAR_LEFT;
    bar[length - 1] = BAR_RIGHT;

    // A bar that fills the row wraps by itself.
    COM_CopyString(std::span(bar).subspan(length), length < con_linewidth ? "\n" : "");
    return bar;
}

void Con_LogCenterPrint(const char* text, bool deathmatch)
{
    constexpr int LOG_IN_DEATHMATCH_TOO = 2;
    static char last_text[1024];

    // Compares no more than `last_text` can hold, so that a longer text is still known again when
    // it repeats.
    if (std::strncmp(text, last_text, sizeof last_text - 1) == 0)
        return;
    // In deathmatch only the value 2 logs. A text turned away here is not remembered, whereas one
    // turned away by the value 0 below is.
    if (deathmatch && con_logcenterprint.value != LOG_IN_DEATHMATCH_TOO)
        return;
    COM_CopyString(last_text, text);
    if (con_logcenterprint.value == 0)
        return;

    Con_Printf("%s", Con_MakeBarLine(MAX_BAR));
    Con_CenteredPrintf(MAX_BAR, "%s\n", text);
    Con_Printf("%s", Con_MakeBarLine(MAX_BAR));
    // Zeroes the notify times, so the logged text stays in the scroll-back only. Notify lines from
    // earlier prints go with it.
    Con_ClearNotify();
}
