// Edicts: the server's entities, their numbers and progs values, their allocation and release.
#pragma once

#include "foundation/link.h"
#include "net/protocol.h"
#include "progs/fields.h"

#include <span>

constexpr int MAX_ENT_LEAFS = 16;

// Edicts lie pr_edict_size bytes apart, since the program's own fields follow `fields`: never copy one, and never
// step from one to the next by pointer.
struct Edict {
    bool free;
    Link area; // in a list of the world's area tree
    int num_leafs;
    int16_t leafnums[MAX_ENT_LEAFS];
    EntityState baseline;
    float freetime; // server time
    EntityFields fields;
};

// Both are fatal out of range: EDICT_NUM beyond the array, NUM_FOR_EDICT beyond the edicts in use.
Edict& EDICT_NUM(int number);
int NUM_FOR_EDICT(const Edict& edict);

// The edict of an entity value; a bad value is a run-time error of the program.
Edict& PR_Edict(EntityValue value);
EntityValue PR_EntityValue(const Edict& edict);

// All of the edict's fields, the program's own included.
std::span<ProgsWord> ED_FieldWords(Edict& edict);
std::span<const ProgsWord> ED_FieldWords(const Edict& edict);

// The first of `words` words at a field value; a bad value is a run-time error of the program.
ProgsWord* PR_Field(Edict& edict, FieldValue field, int words);

// The float at one of the fieldofs_ offsets, or null when the program does not declare that field.
float* ED_ExtensionField(Edict& edict, int fieldofs);

// Zeroes all fields and marks the edict as in use.
void ED_ClearEdict(Edict& edict);

Edict& ED_Alloc();
void ED_Free(Edict& edict);
