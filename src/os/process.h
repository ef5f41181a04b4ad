// Child processes, and this process's priority.
#pragma once

#include <span>

namespace os {

using Process = int; // 0: none

// The first argument is the program. The child inherits no open file but standard output and error.
Process StartProcess(std::span<const char* const> arguments, const char* working_folder);

struct ProcessStatus {
    enum { RUNNING, ENDED, UNKNOWN } state;
    int exit_code; // once ENDED; non-zero after a signal
};
// ENDED is reported once.
ProcessStatus PollProcess(Process process);

// Hands a web address or a folder to the desktop.
bool OpenOnDesktop(const char* target);

enum class Priority { IDLE, NORMAL, HIGH };
bool SetPriority(Priority priority);

} // namespace os
