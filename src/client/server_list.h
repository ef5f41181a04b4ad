// The list of internet servers. A second copy of the program fetches it into a file, so that the game never waits.
#pragma once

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

// The whole of the "-server_update" mode; returns the exit code. Needs sys_exedir, and nothing else of the engine.
int ServerUpdate_Run();
