// Recoverable errors: the game ends, the frame is abandoned, and the program goes on at the console.
// On a dedicated server both are fatal.
#pragma once

#include "foundation/system.h"

// Thrown once the error has been dealt with, and caught at the frame's start.
struct HostAbortFrame {};

[[noreturn]] void Host_Error(const char* format, ...) PRINTF_FORMAT(1);

// The quiet kind, which goes on with the next demo while the demo loop runs.
[[noreturn]] void Host_EndGame(const char* format, ...) PRINTF_FORMAT(1);
