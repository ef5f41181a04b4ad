// System services: the lock file, the server-list fetch process, the clipboard and the client's system commands.
#pragma once

#include "foundation/path.h"
#include "os/process.h"

#include <span>

extern char sys_exedir[MAX_OSPATH]; // the program's own folder; game data is under `com_basedir`

// Serialises the IP log between running copies. A lock that stays taken for ten seconds is broken.
void Sys_GetLock();
void Sys_ReleaseLock();

// Starts the fetch process from its arguments, the program first; 0 on failure.
os::Process Sys_StartTrawlet(std::span<const char* const> arguments);
// 1 while it runs, 0 once it has ended (with `exit_code` set), -1 on error.
int Sys_PollProcess(os::Process process, int& exit_code);

void Sys_CopyToClipboard(const char* text);

// Clients only.
void Sys_InitSystemInfo();
