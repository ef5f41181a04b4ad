#include "ui/history.h"

#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "os/files.h"
#include "ui/console_line.h"

#include <string>

namespace {

constexpr size_t MAX_ENTRY = MAX_KEY_LINE - 2; // less the prompt and the NUL

std::string HistoryPath()
{
    return std::string(com_basedir) + "/" + BASE_GAME + "/holvarin_history.txt";
}

// Looks all through the line, since the command may follow a ';' or be the argument of rcon, bind or alias.
bool SetsPassword(std::string_view line)
{
    for (; !line.empty(); line.remove_prefix(1)) {
        for (const std::string_view name : {"rcon_password", "hv_password"}) {
            if (!COM_StartsWithNoCase(line, name))
                continue;
            const size_t value = line.find_first_not_of(" \t\"", name.size());
            if (value != line.npos && line[value] != ';')
                return true;
        }
    }
    return false;
}

} // namespace

void Key_ReadHistory()
{
    Key_ClearEditLine();
    const os::File file = os::OpenForReading(HistoryPath().c_str());
    if (!file)
        return;

    std::string entry;
    for (int byte; (byte = std::fgetc(file.get())) != EOF;) {
        if (byte == '\r')
            continue;
        if (byte != '\n' && entry.size() < MAX_ENTRY) {
            entry += static_cast<char>(byte);
            continue;
        }
        Key_AddHistory(entry);
        entry.clear();
    }
}

void Key_WriteHistory()
{
    // It has added nothing, and would undo what a client in the same folder has saved meanwhile.
    if (sys_dedicated)
        return;

    os::FileReplacement file(HistoryPath().c_str());
    if (!file)
        return;

    for (int age = MAX_KEY_LINES - 1; age > 0; --age) {
        const char* entry = Key_LineText(Key_LineAfter(key_editline, -age));
        if (*entry && !SetsPassword(entry))
            std::fprintf(file.get(), "%s\n", entry);
    }
    // After a failure the earlier file stays, and at shutdown nobody is left to tell.
    static_cast<void>(file.Commit());
}
