// Runs game-logic functions, and stops them when they go wrong.
#pragma once

#include "foundation/system.h"
#include "progs/format.h"

constexpr int PR_RUNAWAY_LIMIT = 100000; // statements in one PR_ExecuteProgram

extern bool pr_trace; // print each statement before it runs
extern int pr_argc;   // arguments of the builtin being called

// Runs a function to its end; the caller has set `self`, `other` and `time`. Builtins may call this again.
void PR_ExecuteProgram(FunctionValue function);

// Prints the statement, the call stack and the message, then ends the game through Host_Error.
[[noreturn]] void PR_RunError(const char* format, ...) PRINTF_FORMAT(1);

// The ending of PR_RunError, for a caller that has made its own report.
[[noreturn]] void PR_Abort();
