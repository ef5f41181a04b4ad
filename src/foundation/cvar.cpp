/*
 * Keeps the console variables in one linked list sorted by name, and looks them up there by exact
 * name. The text of a variable is what counts: its number is worked out again from the text at
 * each Cvar_Set. Registering gives a variable strings of its own in the zone, which later sets
 * free and replace, so it must come before any set by name. Toggling, cycling and resetting all go
 * through Cvar_Set, so the callbacks and hooks hear of those changes too.
 */
#include "foundation/cvar.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/math.h"
#include "foundation/memory.h"
#include "foundation/parse.h"
#include "foundation/text.h"

#include <cstdlib>
#include <cstring>

Cvar* cvar_vars;
CvarHooks cvar_hooks;

namespace {

// The new text may be the old one.
void ReplaceText(const char*& slot, const char* text)
{
    // Copied first, because freeing the slot could take the new text with it.
    const char* copy = COM_DuplicateString(text);
    Z_Free(slot);
    slot = copy;
}

void Cvar_CvarList_f()
{
    char prefix[sizeof com_token];
    COM_CopyString(prefix, Cmd_Argv(1));

    int count = 0;
    Con_Printf("\n");
    for (const Cvar* variable = cvar_vars; variable; variable = variable->next) {
        if (std::string_view(variable->name).starts_with(prefix)) {
            Con_Printf("%s is [%s]\n", variable->name, variable->string);
            count++;
        }
    }
    Con_Printf("\n%i cvar(s)", count);
    if (*prefix)
        Con_Printf(" beginning with \"%s\"", prefix);
    Con_Printf("\n\n");
}

void Cvar_Toggle_f()
{
    // An unknown name reads as 0 and goes on to Cvar_Set, which reports it.
    if (Cmd_Argc() == 2)
        Cvar_Set(Cmd_Argv(1), Cvar_VariableValue(Cmd_Argv(1)) != 0 ? "0" : "1");
    else
        Con_Printf("toggle <cvar> : toggle cvar\n");
}

// Numbers match by value. Words all read as 0, so those match by their text.
bool Holds(const char* name, const char* text)
{
    // "1" matches a variable that holds "1.0", but "0" does not match "0.0", since a zero is
    // compared as text.
    const double number = std::atof(text);
    return number == 0 ? std::strcmp(Cvar_VariableString(name), text) == 0 : Cvar_VariableValue(name) == number;
}

void Cvar_Cycle_f()
{
    constexpr int FIRST_VALUE = 2;
    if (Cmd_Argc() <= FIRST_VALUE) {
        Con_Printf("cycle <cvar> <value list>: cycle cvar through a list of values\n");
        return;
    }
    const char* name = Cmd_Argv(1);
    int current = FIRST_VALUE;
    // The first match counts, so what follows a repeated value may never come up: in the list 1 2
    // 1 3, the step after 1 is always 2.
    while (current < Cmd_Argc() && !Holds(name, Cmd_Argv(current)))
        current++;
    // For "cycle fov 90 110 130" the values are words 2 to 4. Holding 90 leads to word 3, 110;
    // holding 130 would lead to word 5, which is not there, so it starts over at 90. A value
    // outside the list also leads to the first.
    Cvar_Set(name, Cmd_Argv(current + 1 < Cmd_Argc() ? current + 1 : FIRST_VALUE));
}

void Cvar_ResetCvar_f()
{
    if (Cmd_Argc() == 2)
        Cvar_Reset(Cmd_Argv(1));
    else
        Con_Printf("reset <cvar> : reset cvar to default\n");
}

void Cvar_ResetAll_f()
{
    for (const Cvar* variable = cvar_vars; variable; variable = variable->next)
        Cvar_Reset(variable->name);
}

} // namespace

void Cvar_Init()
{
    Cmd_AddCommand("cvarlist", Cvar_CvarList_f);
    Cmd_AddCommand("toggle", Cvar_Toggle_f);
    Cmd_AddCommand("cycle", Cvar_Cycle_f);
    Cmd_AddCommand("resetcvar", Cvar_ResetCvar_f);
    Cmd_AddCommand("resetall", Cvar_ResetAll_f);
}

void Cvar_RegisterVariable(Cvar& variable, void (*callback)())
{
    // A refused variable stays out of the list, so it cannot be set by name and its callback is
    // not attached.
    if (Cvar_FindVar(variable.name)) {
        Con_Printf("Can't register variable %s, already defined\n", variable.name);
        return;
    }
    if (Cmd_Exists(variable.name)) {
        Con_Printf("Cvar_RegisterVariable: %s is a command\n", variable.name);
        return;
    }

    // The text given at definition may be a literal, and Cvar_Set frees what it replaces, so it
    // needs a zone copy. The default gets a second one because the two are freed separately.
    variable.string = COM_DuplicateString(variable.string);
    variable.defaultstring = COM_DuplicateString(variable.string);
    variable.value = float(std::atof(variable.string));
    // Not called for the starting value, only for later changes.
    variable.callback = callback;

    Cvar** place = &cvar_vars;
    while (*place && std::strcmp((*place)->name, variable.name) < 0)
        place = &(*place)->next;
    variable.next = *place;
    *place = &variable;
}

Cvar* Cvar_FindVar(const char* name)
{
    Cvar* variable = cvar_vars;
    while (variable && std::strcmp(variable->name, name) != 0)
        variable = variable->next;
    return variable;
}

double Cvar_VariableValue(const char* name)
{
    // Reads the text again instead of the stored float, which keeps the precision of a double. An
    // unknown name gives 0, the same as a variable set to 0.
    return std::atof(Cvar_VariableString(name));
}

const char* Cvar_VariableString(const char* name)
{
    const Cvar* variable = Cvar_FindVar(name);
    return variable ? variable->string : "";
}

void Cvar_Set(const char* name, const char* text)
{
    Cvar* variable = Cvar_FindVar(name);
    if (!variable) {
        Con_Printf("Cvar_Set: variable %s not found\n", name);
        return;
    }

    // Has to be found out before the old text is freed. Only a real change reaches the server hook
    // and the callback, while `variable_set` is called even when the text is the same.
    const bool changed = std::strcmp(variable->string, text) != 0;
    ReplaceText(variable->string, text);
    variable->value = float(std::atof(variable->string));
    // Until the host is initialized each set moves the default too, so a reset returns to the last
    // value set during start-up.
    if (!host_initialized)
        ReplaceText(variable->defaultstring, variable->string);

    if (changed && variable->server == 1 && cvar_hooks.server_variable_changed)
        cvar_hooks.server_variable_changed(*variable);
    // Text and number both hold the new setting by now, so the callback can read either.
    if (changed && variable->callback)
        variable->callback();
    if (cvar_hooks.variable_set)
        cvar_hooks.variable_set(*variable);
}

void Cvar_SetValue(const char* name, float value)
{
    char text[32];
    // A whole number is written without decimals, 3 as "3", while 0.5 becomes "0.500000".
    if (const int whole = FloatToInt(value); double(whole) == value)
        COM_FormatString(text, "%d", whole);
    else
        COM_FormatString(text, "%f", value);
    Cvar_Set(name, text);
}

void Cvar_Reset(const char* name)
{
    if (const Cvar* variable = Cvar_FindVar(name))
        Cvar_Set(name, variable->defaultstring);
    else
        Con_Printf("variable \"%s\" not found\n", name);
}

// True tells Cmd_ExecuteString that the line has been dealt with. The name alone prints the
// variable; with more words the second becomes its text and the rest are ignored.
bool Cvar_Command()
{
    const Cvar* variable = Cvar_FindVar(Cmd_Argv(0));
    if (!variable)
        return false;
    if (Cmd_Argc() == 1)
        Con_Printf("\"%s\" is \"%s\"\n", variable->name, variable->string);
    else
        Cvar_Set(*variable, Cmd_Argv(1));
    return true;
}

// Each line is a name and a quoted text, the form that Cvar_Command takes back when the file is
// run as a script.
void Cvar_WriteVariables(FILE* file)
{
    std::fputs("\n// Variables\n\n", file);
    for (const Cvar* variable = cvar_vars; variable; variable = variable->next) {
        if (variable->archive)
            std::fprintf(file, "%s \"%s\"\n", variable->name, variable->string);
    }
}
