/*
 * Switches between the functions of the running program. Entering one pushes the caller's
 * statement and function, saves the globals that the new function uses as locals, and only then
 * copies the arguments over them; leaving undoes this in reverse. Every entry therefore needs one
 * matching leave, or both stacks drift apart. PR_ResetStacks drops all calls at once and does not
 * put the saved values back.
 */
#include "progs/call_stack.h"

#include "foundation/console.h"
#include "foundation/system.h"
#include "progs/execute.h"
#include "progs/progs.h"

#include <algorithm>

int pr_call_depth;
int pr_local_stack_used;
ProgsFunction* pr_current_function;
const ProgsStatement* pr_current_statement;

namespace {

// What to resume after a call. Both members are null in the entry of the outermost call.
struct Caller {
    const ProgsStatement* statement;
    ProgsFunction* function;
};

Caller pr_call_stack[PR_MAX_CALL_DEPTH];

// Locals are globals that functions share, so each call keeps the values that it finds there.
ProgsWord pr_local_stack[PR_LOCAL_STACK_WORDS];

// Each argument has a slot of its own, but the parameters lie packed at the start of the locals.
// With locals_start 100, a vector and a float fill words 100 to 102 and 103.
void PassArguments(const ProgsFunction& function)
{
    int local = function.locals_start;
    for (int parm = 0; parm < function.numparms; ++parm)
        for (int word = 0; word < function.parm_sizes[parm]; ++word)
            pr_global_words[local++] = pr_globals->arguments[parm][word];
}

void PrintFunction(const ProgsFunction* function)
{
    if (function)
        Con_PrintfNoUpdate("%12s : %s\n", PR_String(function->file), PR_String(function->name));
    else
        Con_PrintfNoUpdate("<NO FUNCTION>\n");
}

} // namespace

const ProgsStatement* PR_EnterFunction(ProgsFunction& function)
{
    pr_call_stack[pr_call_depth++] = {pr_current_statement, pr_current_function};
    // Filling the last entry is already an error, so at most 31 calls can be nested.
    if (pr_call_depth == PR_MAX_CALL_DEPTH)
        PR_RunError("stack overflow");
    if (function.locals_count > PR_LOCAL_STACK_WORDS - pr_local_stack_used)
        PR_RunError("PR_ExecuteProgram: locals stack overflow\n");

    // Saving has to precede PassArguments. In a recursive call these words still hold the caller's
    // own locals, which the arguments would overwrite.
    std::copy_n(pr_global_words.data() + function.locals_start, function.locals_count,
                pr_local_stack + pr_local_stack_used);
    pr_local_stack_used += function.locals_count;
    PassArguments(function);

    pr_current_function = &function;
    return &pr_statements[function.first_statement];
}

void PR_LeaveFunction()
{
    if (pr_call_depth <= 0)
        Sys_Error("prog stack underflow");

    const ProgsFunction& function = *pr_current_function;
    if (function.locals_count > pr_local_stack_used)
        PR_RunError("PR_ExecuteProgram: locals stack underflow\n");
    pr_local_stack_used -= function.locals_count;
    std::copy_n(pr_local_stack + pr_local_stack_used, function.locals_count,
                pr_global_words.data() + function.locals_start);

    // The popped entry stays intact until the next call is entered, so it can still be read
    // through the reference.
    const Caller& caller = pr_call_stack[--pr_call_depth];
    pr_current_function = caller.function;
    pr_current_statement = caller.statement;
}

void PR_ResetStacks()
{
    pr_call_depth = 0;
    pr_local_stack_used = 0;
    pr_current_function = nullptr;
    pr_current_statement = nullptr;
}

void PR_StackTrace()
{
    if (pr_call_depth == 0) {
        Con_PrintfNoUpdate("<NO STACK>\n");
        return;
    }
    // The current function is not on the stack, so it is printed first. The callers follow,
    // innermost first, and the outermost entry shows as <NO FUNCTION> when nothing ran before it.
    PrintFunction(pr_current_function);
    for (int depth = pr_call_depth - 1; depth >= 0; --depth)
        PrintFunction(pr_call_stack[depth].function);
}
