// The list of internet servers. A second copy of the program fetches it into a file, so that the game never waits.
#pragma once

#include <string_view>

constexpr int MAX_SERVERLIST = 256;

struct SListEntry {
    char* host; // null ends the list
    char* description;
};

struct SListFetch {
    enum State { STARTED, POLLING, PROCESS_LOST, DONE };

    bool active;
    State state;
    double start_time; // all in Sys_Seconds
    double next_check;
    double completion_time; // 0 until a list has arrived
};

extern SListEntry slist_table[MAX_SERVERLIST];
extern SListFetch slist_fetch;

// The list file, beside the program. Valid as long as a COM_FormatTemp result.
const char* SList_FilePath();

void SList_Init();
void SList_Set(int index, const char* host, const char* description);
void SList_Reset(int index);
void SList_Clear();
int SList_Count();

// Reads the list file, if there is one, into the table.
void SList_Load();

void SList_StartFetch();

// To be called every frame while the fetch is active.
void SList_PollFetch();

// Exit codes of the update mode. After any failure there is no list file. Running out of memory shares its code with
// a malformed page.
enum ServerUpdateResult {
    UPDATE_OK,
    UPDATE_BAD_PAGE,
    UPDATE_CANNOT_WRITE,
    UPDATE_CANNOT_FETCH,
    UPDATE_OUT_OF_MEMORY = UPDATE_BAD_PAGE
};

// Writes the servers of the web page to the file, the fullest first.
ServerUpdateResult ServerUpdate_WriteList(std::string_view page, const char* path);

// The whole of the "-server_update" mode; returns the exit code. Needs sys_exedir, and nothing else of the engine.
int ServerUpdate_Run();
