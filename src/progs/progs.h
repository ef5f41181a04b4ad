// The loaded game-logic program: its tables, its strings, and look-ups by name.
#pragma once

#include "progs/format.h"
#include "progs/globals.h"

#include <span>
#include <string_view>

// All of this lives on the hunk, from PR_LoadProgs until the next map.
extern std::span<const ProgsStatement> pr_statements;
extern std::span<const ProgsDef> pr_globaldefs;
extern std::span<const ProgsDef> pr_fielddefs;
extern std::span<ProgsFunction> pr_functions;
extern std::span<ProgsWord> pr_global_words;
extern ProgsGlobals* pr_globals; // the first of pr_global_words, by name
extern int pr_entity_fields;     // words of fields in every edict
extern int pr_edict_size;        // bytes from one edict to the next

// Byte offsets, for ED_ExtensionField, of fields that only some games declare; 0 when this one does not.
extern int fieldofs_gravity;
extern int fieldofs_items2;
extern int fieldofs_ammo_shells1;
extern int fieldofs_ammo_nails1;
extern int fieldofs_ammo_lava_nails;
extern int fieldofs_ammo_rockets1;
extern int fieldofs_ammo_multi_rockets;
extern int fieldofs_ammo_cells1;
extern int fieldofs_ammo_plasma;

void PR_Init();

// Checks every table, operand, jump and name, so that the executor need not. A damaged file is a Host_Error.
void PR_LoadProgs(const char* path);

// The text of a string value; a bad value is a run-time error of the program.
const char* PR_String(StringValue value);

// The same, but null for a bad value.
const char* PR_FindString(StringValue value);

// A value for text that the engine keeps (a client's name, the map's name). The text is not copied: it must stay
// in place until the next map, and the program sees later changes to it.
StringValue PR_StringValue(const char* text);

// The same for text that is known to have no value yet, which saves the search.
StringValue PR_AddString(const char* text);

// Each finds the first match in table order, or null.
const ProgsDef* ED_FindField(std::string_view name);
const ProgsDef* ED_FindGlobal(std::string_view name);
const ProgsDef* ED_FindFieldByOffset(int ofs);
const ProgsDef* ED_FindGlobalByOffset(int ofs);

// Ready for PR_ExecuteProgram; 0 when there is no such function.
FunctionValue ED_FindFunction(std::string_view name);
