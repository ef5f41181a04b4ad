// Aliases: names that stand for console text.

#include "foundation/command.h"
#include "foundation/command/internal.h"
#include "foundation/console.h"
#include "foundation/memory.h"
#include "foundation/text.h"

#include <cstring>

// Holds the aliases in a linked list, newest first, and runs one by putting its text in front of
// the command buffer. Each entry owns its value, a copy that ends in a newline, and both are freed
// together. Defining and deleting match names exactly, while running ignores case.
CommandAlias* cmd_alias;

namespace {

// The link that points at the alias of exactly that name, or the null link that ends the list.
CommandAlias*& LinkTo(const char* name)
{
    // Follows the links rather than the entries, so a caller can take out the first alias just
    // like one further down.
    CommandAlias** link = &cmd_alias;
    while (*link && std::strcmp((*link)->name, name) != 0)
        link = &(*link)->next;
    return *link;
}

void Show(const CommandAlias& alias)
{
    // No newline in the format, as the value brings its own.
    Con_PrintfNoUpdate("   %s: %s", alias.name, alias.value);
}

void ShowAll()
{
    int count = 0;
    for (const CommandAlias* alias = cmd_alias; alias; alias = alias->next, count++)
        Show(*alias);
    if (count > 0)
        Con_PrintfNoUpdate("%i alias command(s)\n", count);
    else
        Con_PrintfNoUpdate("no alias commands found\n");
}

const char* ValueFromArguments()
{
    char value[1024] = "";
    // One byte is held back, so that a long text still leaves room for the newline that ends the
    // command.
    const auto before_newline = std::span(value).first(sizeof value - 1);
    for (int i = 2; i < Cmd_Argc(); i++) {
        COM_AppendString(before_newline, i > 2 ? " " : "");
        COM_AppendString(before_newline, Cmd_Argv(i));
    }
    COM_AppendString(value, "\n");
    return COM_DuplicateString(value);
}

void Define(const char* name)
{
    // A name as long as the field would leave no room for its NUL.
    if (std::strlen(name) >= sizeof CommandAlias::name) {
        Con_Printf("Alias name is too long\n");
        return;
    }

    const char* value = ValueFromArguments();
    CommandAlias* alias = LinkTo(name);
    // An alias that is defined again keeps its place in the list, and only its value is replaced.
    if (alias) {
        Z_Free(alias->value);
    } else {
        alias = static_cast<CommandAlias*>(Z_Malloc(sizeof(CommandAlias)));
        COM_CopyString(alias->name, name);
        alias->next = cmd_alias;
        cmd_alias = alias;
    }
    alias->value = value;
}

} // namespace

bool Cmd_ExpandAlias(const char* name)
{
    CommandAlias* alias = cmd_alias;
    // With "foo" and then "FOO" defined, either spelling runs "FOO", since the newer one comes
    // first.
    while (alias && !COM_EqualNoCase(alias->name, name))
        alias = alias->next;
    if (!alias)
        return false;

    // An alias that overflowed by calling itself has left more calls in the buffer. They are passed over.
    if (alias->dropped_in_run != Cbuf_RunNumber() && !Cbuf_InsertText(alias->value))
        alias->dropped_in_run = Cbuf_RunNumber();
    // True even when the text was passed over: the name was still that of an alias.
    return true;
}

void Cmd_Alias_f()
{
    // A name alone shows that alias, or nothing when there is none.
    if (Cmd_Argc() == 1)
        ShowAll();
    else if (Cmd_Argc() > 2)
        Define(Cmd_Argv(1));
    else if (const CommandAlias* alias = LinkTo(Cmd_Argv(1)))
        Show(*alias);
}

void Cmd_Unalias_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("unalias <name> : delete alias\n");
        return;
    }
    CommandAlias*& link = LinkTo(Cmd_Argv(1));
    if (const CommandAlias* alias = link) {
        // The link has to skip the entry before it is freed, because `next` lies inside it.
        link = alias->next;
        Z_Free(alias->value);
        Z_Free(alias);
    }
}
