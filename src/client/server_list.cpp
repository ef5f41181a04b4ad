/*
 * Keeps a table of servers in step with a text file, and runs the child process that writes this
 * file. SList_StartFetch launches the process and empties the table; SList_PollFetch then checks
 * on it at timed intervals until CollectList loads the result or reports failure. slist_fetch
 * holds the progress that callers can see, while fetch_process stays private. The table is filled
 * from index 0 without gaps, and the first null host marks its end.
 */
#include "client/server_list.h"

#include "foundation/console.h"
#include "foundation/memory.h"
#include "foundation/parse.h"
#include "foundation/text.h"
#include "os/files.h"
#include "sys/clock.h"
#include "sys/services.h"

#include <algorithm>
#include <cstring>

// An entry owns both of its texts: SList_Set allocates them and SList_Reset frees them. They are
// set and cleared together, so a host implies a description.
SListEntry slist_table[MAX_SERVERLIST];
SListFetch slist_fetch;

namespace {

constexpr int BAR_LENGTH = 36;

// Seconds until the next poll.
constexpr double FIRST_WAIT = 1;
constexpr double RUNNING_WAIT = 0.5;
constexpr double SUCCESS_WAIT = 0.02;
constexpr double FAILURE_WAIT = 3;

// Zero when no child is being watched, which is what lets SList_StartFetch begin another.
os::Process fetch_process;

// Ends at LF or CR, and is cut to fit. False at the end of the file, or of the text in it.
bool ReadLine(os::FileStream& file, std::span<char> line)
{
    size_t length = 0;
    int c = file.Get();
    for (; c != '\n' && c != '\r' && c != -1; c = file.Get()) {
        // Text gathered before the zero byte is dropped as well.
        if (c == '\0')
            return false;
        // The excess is still consumed, so the next call starts on a new line and not in the
        // middle of this one.
        if (length + 1 < line.size())
            line[length++] = char(c);
    }
    line[length] = '\0';
    // A last line without a line break counts. CR LF gives an additional empty line.
    return c != -1 || length > 0;
}

void Enter(SListFetch::State state, double wait)
{
    slist_fetch.state = state;
    slist_fetch.next_check = Sys_Seconds() + wait;
}

void CollectList(int exit_code)
{
    // The browser may have shown the previous list meanwhile.
    SList_Clear();

    Con_DevPrintf("Debug: checking existence of \"%s\"\n", SList_FilePath());
    if (exit_code != 0 || !os::OpenForReading(SList_FilePath())) {
        Con_Printf("FAILURE: Trawlet failed to retrieve serverlist\n");
        Enter(SListFetch::POLLING, FAILURE_WAIT); // the next poll finds no process
        return;
    }
    slist_fetch.completion_time = Sys_Seconds();
    Con_Printf("Serverlist obtained in %2.2f seconds\n", slist_fetch.completion_time - slist_fetch.start_time);
    Enter(SListFetch::DONE, SUCCESS_WAIT);
    SList_Load();
    Con_Printf("Successfully retrieved server list\n");
}

void PollProcess()
{
    int exit_code = 0;
    const int running = Sys_PollProcess(fetch_process, exit_code);
    // Positive means still running, zero finished with exit_code filled in, negative that the
    // process can no longer be followed.
    if (running > 0) {
        Enter(SListFetch::POLLING, RUNNING_WAIT);
        Sys_Sleep();
        return;
    }
    fetch_process = 0;
    if (running < 0)
        Enter(SListFetch::PROCESS_LOST, FAILURE_WAIT);
    else
        CollectList(exit_code);
}

} // namespace

const char* SList_FilePath()
{
    return COM_FormatTemp("%s/liveservers.txt", sys_exedir);
}

void SList_Init()
{
    std::ranges::fill(slist_table, SListEntry{});
}

void SList_Set(int index, const char* host, const char* description)
{
    if (index < 0 || index >= MAX_SERVERLIST)
        Sys_Error("SList_Set: Bad index %d", index);
    // The browser reloads the list whenever it is drawn: an entry that stays the same keeps its texts.
    const SListEntry& entry = slist_table[index];
    if (entry.host && std::strcmp(entry.host, host) == 0 && std::strcmp(entry.description, description) == 0)
        return;
    // The old texts are freed before the new ones are copied, so host and description must not
    // point into this entry.
    SList_Reset(index);
    slist_table[index] = {COM_DuplicateString(host), COM_DuplicateString(description)};
}

void SList_Reset(int index)
{
    if (index < 0 || index >= MAX_SERVERLIST)
        Sys_Error("SList_Reset: Bad index %d", index);
    SListEntry& entry = slist_table[index];
    if (entry.host) {
        Z_Free(entry.host);
        Z_Free(entry.description);
    }
    entry = {};
}

void SList_Clear()
{
    // Going backwards keeps the remaining entries an unbroken run from 0 at each step.
    for (int index = MAX_SERVERLIST - 1; index >= 0; index--)
        SList_Reset(index);
}

int SList_Count()
{
    // A full table has no null host; the search then stops at its end and gives MAX_SERVERLIST.
    return int(std::ranges::find(slist_table, nullptr, &SListEntry::host) - slist_table);
}

void SList_Load()
{
    char buffer[4096];
    // Without a file the table keeps its contents. Entries past the last one read also stay, which
    // is why CollectList clears first.
    os::FileStream file(SList_FilePath(), buffer);
    if (!file)
        return;

    // Not through the command tokenizer: the browser reloads whenever it is drawn, and a running command's print can
    // draw it.
    char line[128], host[128];
    // The index moves on only when a host was found, so skipped lines leave no gap that would end
    // the list early.
    for (int index = 0; index < MAX_SERVERLIST && ReadLine(file, line);) {
        const char* description = COM_Parse(line, host);
        if (!description)
            continue;
        // A line such as "host:26000", a tab and "us Name" gives that host and the description "us
        // Name".
        while (*description && COM_IsSpace(*description))
            description++;
        SList_Set(index++, host, *description ? description : "Unknown");
    }
}

void SList_StartFetch()
{
    if (fetch_process) {
        Con_Printf("Warning: Pellnor process already running\n");
        return;
    }
    const char* bar = Con_MakeBarLine(BAR_LENGTH);
    Con_Printf("%sRetrieving server info via HTTP\n%s", bar, bar);

    // The string must outlive the call below, because the argument array points into it.
    const std::string program = os::ExecutablePath();
    const char* const arguments[] = {program.c_str(), "-server_update"};
    fetch_process = Sys_StartTrawlet(arguments);
    if (!fetch_process)
        Con_Printf("ERROR: Unable to start trawlet utility\n");

    slist_fetch.active = true;
    slist_fetch.start_time = Sys_Seconds();
    slist_fetch.completion_time = 0;
    Enter(SListFetch::STARTED, FIRST_WAIT);
    SList_Clear();
}

void SList_PollFetch()
{
    // The wait set by Enter keeps the process from being queried on each frame.
    if (Sys_Seconds() <= slist_fetch.next_check)
        return;

    // DONE and PROCESS_LOST fall through once their wait is over, and only then does the fetch
    // stop being active.
    if (slist_fetch.state == SListFetch::STARTED || slist_fetch.state == SListFetch::POLLING) {
        PollProcess();
        return;
    }
    Con_DevPrintf("Serverlist download cleared\n");
    slist_fetch.active = false;
    slist_fetch.next_check = 0;
}
