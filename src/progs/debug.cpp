/*
 * Prints statements as text and lists the functions with the highest profile counts. For a
 * statement, the opcode decides which operands are offsets of globals and which are branches, and
 * the helpers turn each offset into a name, with its value where that is useful. Listing the
 * profile also resets the counts, so the next listing covers only what ran in between.
 */
#include "progs/debug.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "progs/edict_text.h"
#include "progs/progs.h"
#include "server/server.h"

#include <algorithm>
#include <array>

namespace {

constexpr int PROFILE_LINES = 10;
constexpr size_t OPERAND_TEXT_SIZE = 128;

// clang-format off
constexpr const char* pr_opcode_names[] = {
    "DONE",
    "MUL_F", "MUL_V", "MUL_FV", "MUL_VF", "DIV", "ADD_F", "ADD_V", "SUB_F", "SUB_V",
    "EQ_F", "EQ_V", "EQ_S", "EQ_E", "EQ_FNC",
    "NE_F", "NE_V", "NE_S", "NE_E", "NE_FNC",
    "LE", "GE", "LT", "GT",
    "INDIRECT", "INDIRECT", "INDIRECT", "INDIRECT", "INDIRECT", "INDIRECT",
    "ADDRESS",
    "STORE_F", "STORE_V", "STORE_S", "STORE_ENT", "STORE_FLD", "STORE_FNC",
    "STOREP_F", "STOREP_V", "STOREP_S", "STOREP_ENT", "STOREP_FLD", "STOREP_FNC",
    "RETURN",
    "NOT_F", "NOT_V", "NOT_S", "NOT_ENT", "NOT_FNC",
    "IF", "IFNOT",
    "CALL0", "CALL1", "CALL2", "CALL3", "CALL4", "CALL5", "CALL6", "CALL7", "CALL8",
    "STATE", "GOTO", "AND", "OR", "BITAND", "BITOR",
};
// clang-format on
static_assert(std::size(pr_opcode_names) == NUM_OPCODES);

using OperandText = std::array<char, OPERAND_TEXT_SIZE>;

// Returned by value, so the texts of several operands can exist side by side. An offset without a
// definition still shows its number.
OperandText PR_GlobalNameToText(int index)
{
    OperandText text;
    if (const ProgsDef* def = ED_FindGlobalByOffset(index))
        COM_FormatString(text, "%i(%s)", index, PR_String(def->name));
    else
        COM_FormatString(text, "%i(?]", index);
    return text;
}

// The name and the present value.
OperandText PR_GlobalToText(int index)
{
    OperandText text = PR_GlobalNameToText(index);
    // The type in the definition tells how to read the word, so without a definition there is no
    // value to show.
    if (const ProgsDef* def = ED_FindGlobalByOffset(index))
        COM_AppendString(text, PR_ValueToText(def->type, &pr_global_words[index]));
    return text;
}

void PrintOperand(const OperandText& text)
{
    // Pads to 20 columns to line the operands up; longer text is not cut but pushes the rest to
    // the right.
    Con_PrintfNoUpdate("%-20s ", text.data());
}

} // namespace

void PR_PrintStatement(const ProgsStatement& statement)
{
    // The names bind by position, so they depend on the order of the members of ProgsStatement.
    const auto [op, a, b, c] = statement;
    // An opcode beyond the table gets no name, but its operands are still printed by the last
    // branch below.
    if (op < NUM_OPCODES)
        Con_PrintfNoUpdate("%-10s ", pr_opcode_names[op]);

    if (op == OP_IF || op == OP_IFNOT) {
        PrintOperand(PR_GlobalToText(a));
        Con_PrintfNoUpdate("branch %i", b);
    } else if (op == OP_GOTO) {
        Con_PrintfNoUpdate("branch %i", a);
    } else if (op >= OP_STORE_F && op <= OP_STORE_FNC) {
        // A store reads a and writes b, so the old value of b is of no interest. The range test
        // needs the store opcodes to stay next to each other.
        PrintOperand(PR_GlobalToText(a));
        PrintOperand(PR_GlobalNameToText(b));
    } else {
        // A 0 counts as an operand that is not used. The third one receives the result, so it is
        // shown by name only.
        if (a)
            PrintOperand(PR_GlobalToText(a));
        if (b)
            PrintOperand(PR_GlobalToText(b));
        if (c)
            PrintOperand(PR_GlobalNameToText(c));
    }
    Con_PrintfNoUpdate("\n");
}

void PR_Profile_f()
{
    if (!sv.active) {
        Con_PrintfNoUpdate("%s : Can't profile .. no active server.\n", Cmd_Argv(0));
        return;
    }

    const auto less_busy = [](const ProgsFunction& a, const ProgsFunction& b) { return a.profile < b.profile; };
    for (int line = 0; line < PROFILE_LINES; ++line) {
        // Setting the count of each listed function to 0 lets the next pass find the runner-up.
        // Counts of 50, 30 and 30 come out in that order, the equal ones as they stand in the
        // table.
        ProgsFunction& busiest = *std::max_element(pr_functions.begin(), pr_functions.end(), less_busy);
        if (busiest.profile == 0)
            break;
        Con_PrintfNoUpdate("%7u %s\n", busiest.profile, PR_String(busiest.name));
        busiest.profile = 0;
    }
    // Functions that did not make the list are cleared as well, or their old counts would add to
    // the next listing.
    for (ProgsFunction& function : pr_functions)
        function.profile = 0;
}
