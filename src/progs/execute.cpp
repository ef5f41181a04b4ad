/*
 * Interprets the statements of game logic. PR_ExecuteProgram checks the function number and hands
 * over to Run, which steps through statements until the call depth is back where it started; calls
 * between program functions stay in that one loop, while a builtin that executes a program starts
 * a nested one. Operands are words in the shared globals. Entity fields are read directly, but
 * written in two steps: OP_ADDRESS makes a pointer and an OP_STOREP statement stores through it.
 * On an error the stacks are reset before Host_Error is called.
 */
#include "progs/execute.h"

#include "foundation/console.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "progs/builtins.h"
#include "progs/call_stack.h"
#include "progs/debug.h"
#include "progs/edict_text.h"
#include "server/server.h"

#include <cstddef>
#include <cstring>

bool pr_trace;
int pr_argc;

namespace {

constexpr double STATE_FRAME_TIME = 0.1;
constexpr size_t ERROR_TEXT_SIZE = 1024;

// Empty strings, missing functions and the world are all the word 0.
constexpr int32_t NOTHING = 0;

bool IsFunction(FunctionValue value)
{
    // With 10 functions, 1 to 9 pass. The sign is tested first, so the cast sees only positive
    // values.
    return value > NOTHING && size_t(value) < pr_functions.size();
}

// Operands may overlap, so all three words are read before any is written.
void CopyVector(const ProgsWord* from, ProgsWord* to)
{
    std::memmove(to, from, VECTOR_WORDS * sizeof(ProgsWord));
}

int CompareStrings(StringValue a, StringValue b)
{
    const int order = std::strcmp(PR_String(a), PR_String(b));
    // strcmp promises only the sign of its result, and OP_NE_S hands this number to the program,
    // so it is brought down to -1, 0 or 1.
    return (order > 0) - (order < 0);
}

// A pointer is a byte offset from the start of the edict array.
int32_t FieldPointer(EntityValue entity, FieldValue field)
{
    // The world can be written in the server's other phases, which lets game logic set its fields
    // before play.
    if (entity == NOTHING && sv.state == ServerPhase::active)
        PR_RunError("assignment to world entity");
    // Asks for one word even when a vector will be stored, as the width is not known yet.
    // PointerTarget asks again with the real width.
    const ProgsWord* word = PR_Field(PR_Edict(entity), field, 1);
    return int32_t(reinterpret_cast<const std::byte*>(word) - reinterpret_cast<const std::byte*>(sv.edicts));
}

// Undoes FieldPointer. If edicts take 600 bytes and their fields start at byte 120, pointer 1328
// is 128 bytes into the edict at 1200, so 8 bytes into its fields, which is word 2.
ProgsWord* PointerTarget(int32_t pointer, int words)
{
    const int in_edict = pointer % pr_edict_size;
    const int in_fields = in_edict - int(offsetof(Edict, fields));
    // A negative pointer, or one into the header before the fields, makes in_fields negative. That
    // test has to come first, because the modulo with sizeof is unsigned.
    if (in_fields < 0 || in_fields % sizeof(ProgsWord) != 0)
        PR_RunError("bad pointer %i", pointer);
    return PR_Field(PR_Edict(pointer - in_edict), in_fields / int(sizeof(ProgsWord)), words);
}

void EnterState(float frame, FunctionValue think)
{
    EntityFields& fields = PF_Self().fields;
    // The constant is a double, so the sum is made in double and rounded once. At time 12 the next
    // think is due at 12.1.
    fields.next_think = float(pr_globals->time + STATE_FRAME_TIME);
    if (fields.frame != frame)
        fields.frame = frame;
    fields.think_func = think;
}

// Returns the statement to run next: the callee's first, or after a builtin the one that follows the call.
const ProgsStatement* Call(const ProgsStatement& call, FunctionValue callee)
{
    // Relies on OP_CALL0 to OP_CALL8 being consecutive in the enumeration: OP_CALL3 gives 3. It is
    // set before the builtin runs, which may read it.
    pr_argc = call.op - OP_CALL0;
    if (callee == NOTHING)
        PR_RunError("NULL function");
    if (!IsFunction(callee))
        PR_RunError("bad function %i", callee);

    ProgsFunction& function = pr_functions[callee];
    if (!function.IsBuiltin())
        return PR_EnterFunction(function);

    // Builtin n is stored as -n. With 80 builtins, -79 is the last one accepted and -80 is
    // refused, which keeps the index below inside the table.
    if (function.first_statement <= -pr_numbuiltins)
        PR_RunError("Bad builtin call number");
    pr_builtins[-function.first_statement]();
    return &call + 1;
}

// Counts statements once for both the runaway limit and the profile, which is brought up to date only when the
// current function is about to change.
class StatementCounter {
public:
    // Called before the statement runs, so the error comes in place of statement number 100000.
    // Each Run has its own counter, so a nested program does not use up the budget of the outer
    // one.
    void Count()
    {
        if (--left_ == 0) [[unlikely]]
            PR_RunError("runaway loop error");
    }

    // Adds what has run since the last charge: if left_ went from 100000 to 99988, the function
    // gets 12. It must be called while pr_current_function is still the one that ran those
    // statements.
    void ChargeCurrentFunction()
    {
        pr_current_function->profile += left_at_charge_ - left_;
        left_at_charge_ = left_;
    }

private:
    int left_ = PR_RUNAWAY_LIMIT;
    int left_at_charge_ = PR_RUNAWAY_LIMIT;
};

// The loader has checked operands and jumps; what remains to check here are the values in the operands.
void Run(ProgsFunction& function)
{
    // Read before PR_EnterFunction adds a level. A run begun at depth 4 ends when a return brings
    // the depth back to 4, leaving the outer run's calls alone.
    const int exit_depth = pr_call_depth;
    ProgsWord* const globals = pr_global_words.data();
    StatementCounter counter;

    for (const ProgsStatement* next = PR_EnterFunction(function);;) {
        // Already points past this statement, so a case that does not jump has nothing to do.
        // Jumps and calls overwrite it.
        const ProgsStatement& statement = *next++;
        counter.Count();
        pr_current_statement = &statement;
        if (pr_trace) [[unlikely]]
            PR_PrintStatement(statement);

        // Functions rather than pointers, because an operand can also be a jump distance; an
        // address is worked out only in the cases that use it as one.
        const auto a = [&] { return globals + statement.a; };
        const auto b = [&] { return globals + statement.b; };
        const auto c = [&] { return globals + statement.c; };

        switch (statement.op) {
        case OP_ADD_F: c()->number = a()->number + b()->number; break;
        case OP_SUB_F: c()->number = a()->number - b()->number; break;
        case OP_MUL_F: c()->number = a()->number * b()->number; break;
        case OP_DIV: c()->number = a()->number / b()->number; break;
        // Program numbers are floats, so both sides become integers for the operation and the
        // result goes back to float: 6 & 5 stores 4.
        case OP_BITAND: c()->number = float(FloatToInt(a()->number) & FloatToInt(b()->number)); break;
        case OP_BITOR: c()->number = float(FloatToInt(a()->number) | FloatToInt(b()->number)); break;

        case OP_ADD_V: PR_SetVector(c(), PR_Vector(a()) + PR_Vector(b())); break;
        case OP_SUB_V: PR_SetVector(c(), PR_Vector(a()) - PR_Vector(b())); break;
        case OP_MUL_V: c()->number = DotProduct(PR_Vector(a()), PR_Vector(b())); break;
        case OP_MUL_FV: PR_SetVector(c(), PR_Vector(b()) * a()->number); break;
        case OP_MUL_VF: PR_SetVector(c(), PR_Vector(a()) * b()->number); break;

        case OP_EQ_F: c()->number = a()->number == b()->number; break;
        case OP_NE_F: c()->number = a()->number != b()->number; break;
        case OP_LE: c()->number = a()->number <= b()->number; break;
        case OP_GE: c()->number = a()->number >= b()->number; break;
        case OP_LT: c()->number = a()->number < b()->number; break;
        case OP_GT: c()->number = a()->number > b()->number; break;
        case OP_EQ_V: c()->number = PR_Vector(a()) == PR_Vector(b()); break;
        case OP_NE_V: c()->number = PR_Vector(a()) != PR_Vector(b()); break;
        case OP_EQ_S: c()->number = CompareStrings(a()->bits, b()->bits) == 0; break;
        // The order itself is stored, so unequal strings give 1 or -1, both of which count as
        // true.
        case OP_NE_S: c()->number = float(CompareStrings(a()->bits, b()->bits)); break;
        case OP_EQ_E:
        case OP_EQ_FNC: c()->number = a()->bits == b()->bits; break;
        case OP_NE_E:
        case OP_NE_FNC: c()->number = a()->bits != b()->bits; break;

        case OP_AND: c()->number = a()->number != 0 && b()->number != 0; break;
        case OP_OR: c()->number = a()->number != 0 || b()->number != 0; break;
        case OP_NOT_F: c()->number = a()->number == 0; break;
        case OP_NOT_V: c()->number = PR_Vector(a()) == Vector3{}; break;
        // Looks at the text, not the value, so any string that begins with its terminator is
        // empty, not just the value 0.
        case OP_NOT_S: c()->number = *PR_String(a()->bits) == '\0'; break;
        case OP_NOT_ENT:
        case OP_NOT_FNC: c()->number = a()->bits == NOTHING; break;

        case OP_STORE_F:
        case OP_STORE_S:
        case OP_STORE_ENT:
        case OP_STORE_FLD:
        case OP_STORE_FNC: b()->bits = a()->bits; break;
        case OP_STORE_V: CopyVector(a(), b()); break;

        case OP_INDIRECT_F:
        case OP_INDIRECT_S:
        case OP_INDIRECT_ENT:
        case OP_INDIRECT_FLD:
        // The global at a holds the entity, and the one at b holds the field's word offset within
        // it.
        case OP_INDIRECT_FNC: c()->bits = PR_Field(PR_Edict(a()->bits), b()->bits, 1)->bits; break;
        case OP_INDIRECT_V: CopyVector(PR_Field(PR_Edict(a()->bits), b()->bits, VECTOR_WORDS), c()); break;

        case OP_ADDRESS: c()->bits = FieldPointer(a()->bits, b()->bits); break;
        case OP_STOREP_F:
        case OP_STOREP_S:
        case OP_STOREP_ENT:
        case OP_STOREP_FLD:
        // The operands run the other way from a load: a is the value and b holds the pointer made
        // by OP_ADDRESS.
        case OP_STOREP_FNC: PointerTarget(b()->bits, 1)->bits = a()->bits; break;
        case OP_STOREP_V: CopyVector(a(), PointerTarget(b()->bits, VECTOR_WORDS)); break;
        case OP_STATE: EnterState(a()->number, b()->bits); break;

        // The distance counts from this statement, not from the one after it: 1 would simply go on
        // to the next.
        case OP_GOTO: next = &statement + statement.a; break;
        case OP_IF:
            // Testing the bits lets one opcode serve every one-word type. A float of -0 therefore
            // takes the branch, although OP_NOT_F treats it as zero.
            if (a()->bits != 0)
                next = &statement + statement.b;
            break;
        case OP_IFNOT:
            if (a()->bits == 0)
                next = &statement + statement.b;
            break;

        case OP_CALL0:
        case OP_CALL1:
        case OP_CALL2:
        case OP_CALL3:
        case OP_CALL4:
        case OP_CALL5:
        case OP_CALL6:
        case OP_CALL7:
        case OP_CALL8:
            // Has to come before Call, which may make the callee the current function.
            counter.ChargeCurrentFunction();
            next = Call(statement, a()->bits);
            break;

        case OP_DONE:
        case OP_RETURN:
            // Copies three words whatever the type, so a vector fits. The value may lie among the
            // function's own locals, so it is taken before PR_LeaveFunction.
            CopyVector(a(), pr_globals->return_value);
            counter.ChargeCurrentFunction();
            PR_LeaveFunction();
            if (pr_call_depth == exit_depth)
                return;
            // After PR_LeaveFunction the current statement is the caller's call again, so the
            // caller goes on with the one after it.
            next = pr_current_statement + 1;
            break;

        default: PR_RunError("Bad opcode %i", statement.op);
        }
    }
}

} // namespace

void PR_ExecuteProgram(FunctionValue function)
{
    // A builtin has no statements to step through, so it is refused along with 0 and numbers
    // outside the table.
    if (!IsFunction(function) || pr_functions[function].IsBuiltin()) {
        if (pr_globals->self != NOTHING)
            ED_Print(PF_Self());
        PR_ResetStacks();
        Host_Error("PR_ExecuteProgram: NULL function");
    }

    // The flag is shared, so a nested run also switches off tracing for the program that called
    // it.
    pr_trace = false;
    try {
        Run(pr_functions[function]);
    } catch (...) {
        // The engine code behind a builtin can raise errors of its own.
        PR_ResetStacks();
        throw;
    }
}

void PR_RunError(const char* format, ...)
{
    char message[ERROR_TEXT_SIZE];
    FORMAT_ARGUMENTS(message, format);

    // PR_String can raise this error outside a run too, when there may be no statement to show.
    if (pr_current_statement)
        PR_PrintStatement(*pr_current_statement);
    // Has to come before PR_Abort, which empties the stacks that this prints.
    PR_StackTrace();
    Con_PrintfNoUpdate("%s\n", message);
    PR_Abort();
}

void PR_Abort()
{
    // Now rather than while unwinding: Host_Error first drops the clients, which runs game logic again.
    PR_ResetStacks();
    Host_Error("Program error");
}
