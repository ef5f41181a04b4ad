// The functions that are running, and the saved locals of those that wait for a call to return.
#pragma once

#include "progs/format.h"

constexpr int PR_MAX_CALL_DEPTH = 32;
constexpr int PR_LOCAL_STACK_WORDS = 2048;

extern int pr_call_depth;
extern int pr_local_stack_used;

// Both are null while nothing runs.
extern ProgsFunction* pr_current_function;
extern const ProgsStatement* pr_current_statement;

// Makes a function (not a builtin) the current one, hands it the arguments, and returns its first statement.
const ProgsStatement* PR_EnterFunction(ProgsFunction& function);

// Makes the caller, and its call statement, current again.
void PR_LeaveFunction();

// Abandons every running function.
void PR_ResetStacks();

void PR_StackTrace();
