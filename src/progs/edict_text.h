// Values and edicts as text: for the console, for saved games, and from a map's entity list.
#pragma once

#include "progs/edict.h"

#include <cstdio>

// Each returns its own static buffer. Neither raises an error, whatever the value holds.
const char* PR_ValueToText(ProgsType type, const ProgsWord* value);
const char* PR_ValueToFileText(ProgsType type, const ProgsWord* value);

void ED_Print(const Edict& edict);
void ED_PrintNum(int number);

// The commands "edict", "edicts" and "edictcount".
void ED_PrintEdict_f();
void ED_PrintEdicts_f();
void ED_Count_f();

void ED_Write(std::FILE* file, const Edict& edict);
void ED_WriteGlobals(std::FILE* file);

// Both start after a block's opening brace and return the position after its closing one.
const char* ED_ParseGlobals(const char* data);
const char* ED_ParseEdict(const char* data, Edict& edict);

// Creates the entities of a map's entity text (which may be null) and runs their spawn functions.
void ED_LoadFromFile(const char* data);
