/*
 * Hands out, finds and releases the slots of the array at sv.edicts. An edict is known by its
 * number, by reference, or by its entity value, which is its byte offset in the array; the
 * conversions between them check their range. ED_Free only marks a slot and notes the time, and
 * ED_Alloc takes such a slot again once it has rested, or else extends the part in use.
 */
#include "progs/edict.h"

#include "foundation/system.h"
#include "progs/execute.h"
#include "progs/progs.h"
#include "server/server.h"
#include "server/world.h"

#include <algorithm>
#include <cstddef>

namespace {

// A slot rests this long, or clients would see the old entity glide to where the new one is.
constexpr double ED_FREE_DELAY = 0.5;

// Up to this server time the map is still spawning: nobody watches, and slots are freed by the hundred.
constexpr double SPAWNING_TIME = 2;

// Checks nothing itself; EDICT_NUM and PR_Edict test the range before they call it.
Edict& EdictAt(int byte_offset)
{
    return *reinterpret_cast<Edict*>(reinterpret_cast<std::byte*>(sv.edicts) + byte_offset);
}

bool IsReusable(const Edict& edict)
{
    // A slot freed at 1.5 can be taken at once, but one freed at 10 only after 10.5.
    return edict.free && (edict.freetime < SPAWNING_TIME || sv.time - edict.freetime > ED_FREE_DELAY);
}

int FindSlot()
{
    // Slot 0 is the world and the next svs.maxclients belong to the clients, so the search starts
    // behind them, even if one of them is marked free.
    for (int number = svs.maxclients + 1; number < sv.num_edicts; ++number)
        if (IsReusable(EDICT_NUM(number)))
            return number;
    if (sv.num_edicts == MAX_EDICTS)
        Sys_Error("ED_Alloc: no free edicts");
    // The old count is the new number: with edicts 0 to 49 in use, this returns 50 and leaves the
    // count at 51.
    return sv.num_edicts++;
}

} // namespace

Edict& EDICT_NUM(int number)
{
    if (number < 0 || number >= sv.max_edicts)
        Sys_Error("EDICT_NUM: bad number %i", number);
    return EdictAt(number * pr_edict_size);
}

int NUM_FOR_EDICT(const Edict& edict)
{
    const int number = PR_EntityValue(edict) / pr_edict_size;
    if (number < 0 || number >= sv.num_edicts)
        Sys_Error("NUM_FOR_EDICT: bad pointer");
    return number;
}

Edict& PR_Edict(EntityValue value)
{
    // The remainder test refuses offsets into the middle of an edict: if edicts are 1000 bytes
    // apart, 2000 is edict 2 and 2500 is an error.
    if (value < 0 || value >= sv.num_edicts * pr_edict_size || value % pr_edict_size != 0)
        PR_RunError("bad entity %i", value);
    return EdictAt(value);
}

EntityValue PR_EntityValue(const Edict& edict)
{
    // The world has offset 0, so an entity field that was zeroed refers to the world.
    return EntityValue(reinterpret_cast<const std::byte*>(&edict) - reinterpret_cast<const std::byte*>(sv.edicts));
}

std::span<ProgsWord> ED_FieldWords(Edict& edict)
{
    return {reinterpret_cast<ProgsWord*>(&edict.fields), size_t(pr_entity_fields)};
}

std::span<const ProgsWord> ED_FieldWords(const Edict& edict)
{
    return {reinterpret_cast<const ProgsWord*>(&edict.fields), size_t(pr_entity_fields)};
}

ProgsWord* PR_Field(Edict& edict, FieldValue field, int words)
{
    // All the words must fit: with 100 field words, a vector may start at 97 at the latest.
    if (field < 0 || field > pr_entity_fields - words)
        PR_RunError("bad field %i", field);
    return &ED_FieldWords(edict)[field];
}

float* ED_ExtensionField(Edict& edict, int fieldofs)
{
    // fieldofs counts bytes, unlike a FieldValue, which counts words. With words of four bytes,
    // 420 is word 105.
    return fieldofs ? &ED_FieldWords(edict)[fieldofs / sizeof(ProgsWord)].number : nullptr;
}

void ED_ClearEdict(Edict& edict)
{
    // Only the fields are zeroed; the area link, leaf numbers, baseline and freetime keep what
    // they had.
    std::ranges::fill(ED_FieldWords(edict), ProgsWord{});
    edict.free = false;
}

Edict& ED_Alloc()
{
    Edict& edict = EDICT_NUM(FindSlot());
    ED_ClearEdict(edict);
    return edict;
}

void ED_Free(Edict& edict)
{
    // The slot may be handed out again later, so it must first leave the lists of the area tree.
    SV_UnlinkEdict(edict);
    edict.free = true;
    edict.freetime = float(sv.time);

    // Game logic may still hold the entity and read its other fields.
    EntityFields& fields = edict.fields;
    fields.model = 0;
    fields.model_index = 0;
    fields.take_damage = 0;
    fields.colormap = 0;
    fields.skin = 0;
    fields.frame = 0;
    fields.origin = {};
    fields.angles = {};
    fields.next_think = -1;
    fields.solid = 0;
}
