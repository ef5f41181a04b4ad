// The table of commands, and the tokenising and dispatch of one line.

#include "foundation/command.h"
#include "foundation/command/internal.h"
#include "foundation/console.h"
#include "foundation/cvar.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/parse.h"
#include "foundation/text.h"

#include <cstring>

// Turns one line of console text into an action. Cmd_ExecuteString cuts the line into words and
// looks the first one up among the commands, then the aliases, then the console variables. The
// words stay in shared state until the next line is cut, and handlers, which take no parameters,
// read them back through Cmd_Argc, Cmd_Argv and Cmd_Args. Commands are kept in a linked list that
// can grow only before the host is initialized.
CommandSource cmd_source;

namespace {

constexpr int MAX_ARGS = 80;

struct Command {
    Command* next;
    const char* name;
    CommandHandler function;
};

Command* cmd_functions; // sorted by name

int cmd_argc;
// Each word is a zone copy owned by this table. The next Cmd_TokenizeString frees it, so a pointer
// from Cmd_Argv must not be kept beyond that.
const char* cmd_argv[MAX_ARGS];
// Null when nothing follows the first word.
const char* cmd_args;
char cmd_line[2048]; // what `cmd_args` points into; as long as the longest string of a message

// Cmd_Exists and the insertion compare exactly, so names that differ only in case can both be
// registered. This finds the one that sorts first.
const Command* FindIgnoringCase(const char* name)
{
    const Command* command = cmd_functions;
    while (command && !COM_EqualNoCase(command->name, name))
        command = command->next;
    return command;
}

void Cmd_Echo_f()
{
    for (int i = 1; i < Cmd_Argc(); i++)
        Con_Printf("%s ", Cmd_Argv(i));
    Con_Printf("\n");
}

void Cmd_CommandLine_f()
{
    Con_Printf("Your command line: %s\n", cmdline.string);
}

void Cmd_CmdList_f()
{
    // Without an argument the prefix is empty, and so matches every command.
    char prefix[sizeof com_token];
    COM_CopyString(prefix, Cmd_Argv(1));

    int count = 0;
    Con_Printf("\n");
    for (const Command* command = cmd_functions; command; command = command->next) {
        if (std::string_view(command->name).starts_with(prefix)) {
            Con_Printf("%s\n", command->name);
            count++;
        }
    }
    Con_Printf("\n%i command(s)", count);
    if (*prefix)
        Con_Printf(" beginning with \"%s\"", prefix);
    Con_Printf("\n\n");
}

// Where the next word of a line begins; null at the end of the line.
const char* NextWord(const char* cursor)
{
    // The newline has a test of its own, so that the skip cannot cross into a following line.
    while (*cursor && *cursor != '\n' && COM_IsSpace(*cursor))
        cursor++;
    return *cursor && *cursor != '\n' ? cursor : nullptr;
}

} // namespace

void Cmd_Init()
{
    Cmd_AddCommand("stuffcmds", Cmd_StuffCmds_f);
    Cmd_AddCommand("exec", Cmd_Exec_f);
    Cmd_AddCommand("echo", Cmd_Echo_f);
    Cmd_AddCommand("alias", Cmd_Alias_f);
    Cmd_AddCommand("wait", Cmd_Wait_f);
    Cmd_AddCommand("unalias", Cmd_Unalias_f);
    Cmd_AddCommand("commandline", Cmd_CommandLine_f);
    Cmd_AddCommand("cmdlist", Cmd_CmdList_f);
}

// The record keeps the pointer to the name, not a copy, so the name must live as long as the list.
void Cmd_AddCommand(const char* name, CommandHandler function)
{
    // The record would lie above the host's hunk mark, and be gone with the next map.
    if (host_initialized)
        Sys_Error("Cmd_AddCommand after host_initialized");
    if (*Cvar_VariableString(name)) {
        Con_Printf("Cmd_AddCommand: %s already defined as a var\n", name);
        return;
    }
    if (Cmd_Exists(name)) {
        Con_Printf("Cmd_AddCommand: %s already defined\n", name);
        return;
    }

    // Walks the links rather than the records, so that a new head needs no special case. With
    // "alias" and "echo" listed, "cmdlist" stops at the link inside "alias" and takes over its
    // pointer to "echo".
    Command** place = &cmd_functions;
    while (*place && std::strcmp((*place)->name, name) < 0)
        place = &(*place)->next;
    auto* command = static_cast<Command*>(Hunk_AllocUnnamed(sizeof(Command)));
    *command = {*place, name, function};
    *place = command;
}

bool Cmd_Exists(const char* name)
{
    for (const Command* command = cmd_functions; command; command = command->next) {
        if (std::strcmp(command->name, name) == 0)
            return true;
    }
    return false;
}

// Picks the first name in order that is not below the text, and wraps to the least name of all
// when there is none. With "alias", "cmdlist" and "echo", "b" gives "cmdlist" and "f" gives
// "alias", so the result need not begin with the text.
const char* Cmd_CompleteCommand(const char* text)
{
    // Sorts after every other printable ASCII character, so ordinary names replace it.
    constexpr const char* NONE = "~";
    const char* least = NONE;
    const char* least_from_text = NONE;
    const auto consider = [&](const char* name) {
        if (std::strcmp(name, least) < 0)
            least = name;
        if (std::strcmp(name, text) >= 0 && std::strcmp(name, least_from_text) < 0)
            least_from_text = name;
    };

    for (const Command* command = cmd_functions; command; command = command->next)
        consider(command->name);
    // Aliases are not sorted, which is why the least name is searched for instead of stopping at
    // the first that fits.
    for (const CommandAlias* alias = cmd_alias; alias; alias = alias->next)
        consider(alias->name);
    return std::strcmp(least_from_text, NONE) != 0 ? least_from_text : least;
}

void Cmd_TokenizeString(const char* text)
{
    // First, because the text may be one of the old arguments.
    COM_CopyString(cmd_line, text);
    while (cmd_argc > 0)
        Z_Free(cmd_argv[--cmd_argc]);
    cmd_args = nullptr;

    // Words past MAX_ARGS are not stored, though `cmd_args` still runs to the end of the copied
    // line.
    for (const char* cursor = cmd_line; cmd_argc < MAX_ARGS;) {
        cursor = NextWord(cursor);
        if (!cursor)
            return;

        // One word is stored by now, so the cursor stands at the second: for "say hello all",
        // `cmd_args` is "hello all".
        if (cmd_argc == 1)
            cmd_args = cursor;
        cursor = COM_Parse(cursor);
        if (!cursor)
            return;
        cmd_argv[cmd_argc] = COM_DuplicateString(com_token);
        cmd_argc++;
    }
}

// Leaves the arguments of the running command alone. The count goes on past the places given, up
// to MAX_ARGS, so a caller can tell that there were more words than it had room for.
int Cmd_SplitLine(const char* text, std::span<const std::span<char>> words)
{
    char token[sizeof com_token];
    int count = 0;
    for (const char* cursor = text; count < MAX_ARGS; count++) {
        cursor = COM_Parse(NextWord(cursor), token);
        if (!cursor)
            break;
        if (size_t(count) < words.size())
            COM_CopyString(words[count], token);
    }
    return count;
}

int Cmd_Argc()
{
    return cmd_argc;
}

const char* Cmd_Argv(int index)
{
    // A missing word reads as empty, so handlers may look at a word without checking the count
    // first.
    return index >= 0 && index < cmd_argc ? cmd_argv[index] : "";
}

const char* Cmd_Args()
{
    return cmd_args;
}

void Cmd_ExecuteString(const char* text, CommandSource source)
{
    cmd_source = source;
    Cmd_TokenizeString(text);
    if (Cmd_Argc() == 0)
        return;

    // The order settles clashes: a command hides an alias of the same name, and an alias hides a
    // variable.
    if (const Command* command = FindIgnoringCase(Cmd_Argv(0)))
        command->function();
    else if (!Cmd_ExpandAlias(Cmd_Argv(0)) && !Cvar_Command())
        Con_Printf("Unknown command \"%s\"\n", Cmd_Argv(0));
}
