/*
 * Holds the loaded progs file and finds things in it by name, offset or string value. PR_LoadProgs
 * points the shared spans at the tables that PR_ReadProgs returns, and the lookups and the
 * interpreter work from those, so it has to run before them. Strings come from two places, the
 * file's table and a list of engine strings. That list is emptied by each load, so string values
 * handed out earlier must not be used after it.
 */
#include "progs/progs.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "host/errors.h"
#include "progs/debug.h"
#include "progs/edict_text.h"
#include "progs/execute.h"
#include "progs/reader.h"

#include <algorithm>
#include <cstddef>
#include <vector>

std::span<const ProgsStatement> pr_statements;
std::span<const ProgsDef> pr_globaldefs;
std::span<const ProgsDef> pr_fielddefs;
std::span<ProgsFunction> pr_functions;
std::span<ProgsWord> pr_global_words;
// The start of pr_global_words seen as a struct: a write through one shows in the other.
ProgsGlobals* pr_globals;
int pr_entity_fields;
// In bytes, header included. The number of fields depends on the progs file, so stepping through
// edicts takes this size and not sizeof(Edict).
int pr_edict_size;

// These are byte offsets into an edict's fields, refreshed by each load, and 0 where the progs
// file has no such field.
int fieldofs_gravity;
int fieldofs_items2;
int fieldofs_ammo_shells1;
int fieldofs_ammo_nails1;
int fieldofs_ammo_lava_nails;
int fieldofs_ammo_rockets1;
int fieldofs_ammo_multi_rockets;
int fieldofs_ammo_cells1;
int fieldofs_ammo_plasma;

namespace {

// String values from 0 up are offsets into the file's table. The engine's own strings can lie anywhere in the address
// space, so they are numbered instead: the value ~n stands for engine_strings[n].
std::span<const char> pr_strings;
// Holds the pointers, not copies, so the text must live as long as its value is in use. Entries
// are only added at the end, since a removal would renumber those after it.
std::vector<const char*> engine_strings;

// Only game logic reads these.
Cvar game_variables[] = {
    {"nomonsters", "0"},
    {"gamecfg", "0"},
    {"scratch1", "0"},
    {"scratch2", "0"},
    {"scratch3", "0"},
    {"scratch4", "0"},
    {.name = "savedgamecfg", .string = "0", .archive = true},
    {.name = "saved1", .string = "0", .archive = true},
    {.name = "saved2", .string = "0", .archive = true},
    {.name = "saved3", .string = "0", .archive = true},
    {.name = "saved4", .string = "0", .archive = true},
};

// Each row refers to the variable it fills, so supporting another field takes a variable and a row
// here.
const struct {
    const char* name;
    int& offset;
} extension_fields[] = {
    {"gravity", fieldofs_gravity},
    {"items2", fieldofs_items2},
    {"ammo_shells1", fieldofs_ammo_shells1},
    {"ammo_nails1", fieldofs_ammo_nails1},
    {"ammo_lava_nails", fieldofs_ammo_lava_nails},
    {"ammo_rockets1", fieldofs_ammo_rockets1},
    {"ammo_multi_rockets", fieldofs_ammo_multi_rockets},
    {"ammo_cells1", fieldofs_ammo_cells1},
    {"ammo_plasma", fieldofs_ammo_plasma},
};

// Turns words into bytes: word 105 gives 420. 0 can mean "missing" because model_index occupies
// the first word.
int ED_FindFieldOffset(const char* name)
{
    const ProgsDef* field = ED_FindField(name);
    return field ? field->ofs * int(sizeof(ProgsWord)) : 0;
}

void PR_FindExtensionFields()
{
    for (const auto& field : extension_fields)
        field.offset = ED_FindFieldOffset(field.name);
}

// Rounded up, since the next edict's header holds pointers.
int EdictSize(int field_words)
{
    // With an alignment of 8, a size of 428 becomes 432, and 432 stays as it is.
    const size_t size = offsetof(Edict, fields) + field_words * sizeof(ProgsWord);
    return int((size + alignof(Edict) - 1) / alignof(Edict) * alignof(Edict));
}

template <typename Record>
Record* FindByName(std::span<Record> table, std::string_view name)
{
    // Compares text, from the front, so the first of two records with the same name wins. Reading
    // a name through PR_String means a bad one raises an error.
    const auto found = std::ranges::find(table, name, [](Record& record) { return PR_String(record.name); });
    return found == table.end() ? nullptr : &*found;
}

const ProgsDef* FindByOffset(std::span<const ProgsDef> table, int ofs)
{
    // A vector and its _x part start at the same word, so the order of the table decides which is
    // found.
    const auto found = std::ranges::find(table, ofs, &ProgsDef::ofs);
    return found == table.end() ? nullptr : &*found;
}

} // namespace

void PR_Init()
{
    Cmd_AddCommand("edict", ED_PrintEdict_f);
    Cmd_AddCommand("edicts", ED_PrintEdicts_f);
    Cmd_AddCommand("edictcount", ED_Count_f);
    Cmd_AddCommand("profile", PR_Profile_f);
    for (Cvar& variable : game_variables)
        Cvar_RegisterVariable(variable);
}

void PR_LoadProgs(const char* path)
{
    if (!path || !*path)
        Host_Error("PR_LoadProgs: passed empty progsname");
    const uint8_t* file = COM_LoadTempFile(path);
    if (!file)
        Sys_Error("PR_LoadProgs: couldn't load %s", path);

    const int file_size = com_filesize;
    Con_DevPrintf("Programs occupy %iK.\n", file_size / 1024);
    // None of the variables below changes until the reader has returned.
    const ProgsTables tables = PR_ReadProgs(path, {file, size_t(file_size)});

    pr_statements = tables.statements;
    pr_globaldefs = tables.globaldefs;
    pr_fielddefs = tables.fielddefs;
    pr_functions = tables.functions;
    pr_global_words = tables.globals;
    pr_globals = reinterpret_cast<ProgsGlobals*>(tables.globals.data());
    pr_entity_fields = tables.entityfields;
    pr_edict_size = EdictSize(tables.entityfields);
    pr_strings = tables.strings;
    engine_strings.clear();
    // Comes after the assignments, because the search reads names through the new pr_fielddefs and
    // pr_strings.
    PR_FindExtensionFields();
}

const char* PR_FindString(StringValue value)
{
    if (value >= 0)
        return size_t(value) < pr_strings.size() ? &pr_strings[value] : nullptr;
    // -1 becomes index 0 and -3 becomes index 2. The result is never negative, so one comparison
    // is enough.
    const int engine_index = ~value;
    return size_t(engine_index) < engine_strings.size() ? engine_strings[engine_index] : nullptr;
}

// Never returns null, so callers can use the result untested. Code that must not raise an error
// calls PR_FindString instead.
const char* PR_String(StringValue value)
{
    const char* text = PR_FindString(value);
    if (!text)
        PR_RunError("bad string %i", value);
    return text;
}

StringValue PR_AddString(const char* text)
{
    engine_strings.push_back(text);
    // The first string gets -1, the next -2. All are negative, so they cannot be mistaken for
    // offsets into the file's table.
    return ~StringValue(engine_strings.size() - 1);
}

// Matches by address, not by content: the same pointer gets its old value back, while equal text
// elsewhere in memory gets a new one.
StringValue PR_StringValue(const char* text)
{
    // From the back: the map's own strings, which are many and never asked for again, come first.
    for (int index = int(engine_strings.size()) - 1; index >= 0; --index)
        if (engine_strings[index] == text)
            return ~index;
    return PR_AddString(text);
}

const ProgsDef* ED_FindField(std::string_view name)
{
    return FindByName(pr_fielddefs, name);
}

const ProgsDef* ED_FindGlobal(std::string_view name)
{
    return FindByName(pr_globaldefs, name);
}

const ProgsDef* ED_FindFieldByOffset(int ofs)
{
    return FindByOffset(pr_fielddefs, ofs);
}

const ProgsDef* ED_FindGlobalByOffset(int ofs)
{
    return FindByOffset(pr_globaldefs, ofs);
}

FunctionValue ED_FindFunction(std::string_view name)
{
    const ProgsFunction* function = FindByName(pr_functions, name);
    // The distance from the start of the table is the function's number. 0 stands for "not found",
    // which the interpreter treats as no function.
    return function ? FunctionValue(function - pr_functions.data()) : 0;
}
