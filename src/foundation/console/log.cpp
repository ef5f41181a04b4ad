// Console text that leaves the program: the log file, the dump and the clipboard.

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "foundation/console/internal.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "os/files.h"

#include <cerrno>
#include <ctime>
#include <string>

namespace {

constexpr size_t MAX_CLIPBOARD_TEXT = 65535;

char con_logname[128]; // inside the current game folder; empty while there is no log

os::File OpenLog(os::File (*open)(const char*))
{
    char path[MAX_OSPATH];
    COM_FormatString(path, "%s/%s", com_gamedir, con_logname);
    return open(path);
}

// The first number that names a file which does not exist yet takes the place of the "%d".
void ChooseNumberedName(const char* pattern, size_t place)
{
    constexpr int MAX_NUMBER = 99999;
    for (int number = 1; number <= MAX_NUMBER; number++) {
        COM_FormatString(con_logname, "%.*s%d%s.log", int(place), pattern, number, pattern + place + 2);
        if (OpenLog(os::CreateNewFile) || errno != EEXIST)
            return;
    }
}

void ChooseLogName(const char* argument)
{
    if (!argument || argument[0] == '-' || argument[0] == '+')
        COM_CopyString(con_logname, "kconsole.log");
    else if (const size_t place = std::string_view(argument).find("%d"); place != std::string_view::npos)
        ChooseNumberedName(argument, place);
    else
        COM_FormatString(con_logname, "%s.log", argument);
}

// From the first row that holds anything, without trailing blanks and in the normal font.
std::string ScrollbackText(std::string_view line_end)
{
    std::string text;
    for (int count = con_current - con_totallines + 1; count <= con_current; count++) {
        std::string_view row(Con_Row(count).data(), con_linewidth);
        row = row.substr(0, row.find_last_not_of(' ') + 1);
        if (row.empty() && text.empty())
            continue;
        for (const char glyph : row)
            text += glyph & 0x7f ? char(glyph & 0x7f) : ' ';
        text += line_end;
    }
    return text;
}

} // namespace

void Con_InitLog()
{
    if (!COM_CheckParm("-condebug"))
        return;
    ChooseLogName(COM_ParmValue("-condebug"));
    OpenLog(os::OpenForWriting);

    const std::time_t now = std::time(nullptr);
    Con_Printf("Log file initialized.\n");
    Con_Printf("%s/%s\n", com_gamedir, con_logname);
    Con_Printf("%s\n", std::ctime(&now));
}

void Con_DebugLog(const char* text)
{
    // Opened anew for every print, so that it is complete after a crash.
    if (const os::File log = *con_logname ? OpenLog(os::OpenForAppending) : nullptr)
        std::fputs(text, log.get());
}

void Con_Condump_f()
{
    char path[MAX_OSPATH];
    COM_FormatString(path, "%s/condump.txt", com_gamedir);
    COM_CreatePath(path);

    os::File file = os::OpenForWriting(path);
    if (!file) {
        Con_Printf("ERROR: couldn't open file.\n");
        return;
    }
    std::fputs(ScrollbackText("\n").c_str(), file.get());
    if (os::FinishWriting(std::move(file)))
        Con_Printf("Dumped console text to %s.\n", path);
    else
        Con_Printf("Couldn't write %s\n", path);
}

void Con_Copy_f()
{
    if (con_hooks.copy_to_clipboard)
        con_hooks.copy_to_clipboard(ScrollbackText("\r\n").substr(0, MAX_CLIPBOARD_TEXT).c_str());
    Con_Printf("Copied console to clipboard\n");
}
