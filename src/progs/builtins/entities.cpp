// Builtins that create, place and find entities, and precache what they need.

#include "foundation/parse.h"
#include "models/model.h"
#include "progs/builtins/functions.h"
#include "progs/execute.h"
#include "server/entity_kinds.h"
#include "server/server.h"
#include "server/world.h"

#include <algorithm>
#include <cstring>

namespace {

void PF_SetMinMaxSize(Edict& edict, const Vector3& mins, const Vector3& maxs)
{
    // Checked before any field is written, so a refused box leaves the old one in place. Equal
    // corners pass, which allows a box of no size.
    if (mins.x > maxs.x || mins.y > maxs.y || mins.z > maxs.z)
        PR_RunError("backwards mins/maxs");
    edict.fields.mins = mins;
    edict.fields.maxs = maxs;
    // Derived from the corners and kept in step with them here: z from -24 to 32 gives a height of
    // 56. The entity is then linked again, because its place in the world depends on its bounds.
    edict.fields.size = maxs - mins;
    SV_LinkEdict(edict, false);
}

// The first edict in use after `start` that `accept` takes; the world when there is none.
template <typename Accept>
Edict& FindAfter(const Edict& start, Accept accept)
{
    // Starting past `start` lets a program walk all matches by passing back the previous result.
    // The world serves as both the first starting point and the sign that the walk is over.
    for (int number = NUM_FOR_EDICT(start) + 1; number < sv.num_edicts; ++number)
        if (Edict& edict = EDICT_NUM(number); !edict.free && accept(edict))
            return edict;
    return EDICT_NUM(0);
}

void PF_CheckEmptyString(const char* text)
{
    if (COM_IsSpace(text[0]))
        PR_RunError("Bad string");
}

// Enters the first argument in a precache list. Returns its index when it is new there, else -1.
int Precache(std::span<const char*> list, const char* builtin)
{
    if (sv.state != ServerPhase::loading)
        PR_RunError("PF_Precache_*: Precache can only be done in spawn functions");

    const char* name = PF_String(0);
    // The program gets the name back whether it is new or already listed.
    PF_ReturnWord(PF_Word(0));
    PF_CheckEmptyString(name);
    if (SV_FindPrecached(list, name) >= 0)
        return -1;

    // The first null entry is the free one. Only the pointer is stored, so the name's text must
    // outlive its use in the list.
    const auto vacant = std::ranges::find(list, nullptr);
    if (vacant == list.end())
        PR_RunError("%s: overflow", builtin);
    *vacant = name;
    return int(vacant - list.begin());
}

} // namespace

void PF_spawn()
{
    PF_ReturnEdict(ED_Alloc());
}

void PF_remove()
{
    ED_Free(PF_Edict(0));
}

void PF_set_origin()
{
    Edict& edict = PF_Edict(0);
    edict.fields.origin = PF_Vector(1);
    SV_LinkEdict(edict, false);
}

void PF_set_size()
{
    PF_SetMinMaxSize(PF_Edict(0), PF_Vector(1), PF_Vector(2));
}

void PF_set_model()
{
    Edict& edict = PF_Edict(0);
    const int index = SV_FindPrecached(sv.model_precache, PF_String(1));
    if (index < 0)
        PR_RunError("no precache: %s\n", PF_String(1));

    // The program sees the model as a name and a number, so both fields are set together. The
    // index is the same in model_precache and models, and an entry without a model gets an empty
    // box.
    edict.fields.model = PF_Word(1);
    edict.fields.model_index = float(index);
    if (const Model* model = sv.models[index])
        PF_SetMinMaxSize(edict, model->mins, model->maxs);
    else
        PF_SetMinMaxSize(edict, {}, {});
}

void PF_Find()
{
    // The second argument says which field to compare, so one builtin can search by any string
    // field.
    const FieldValue field = PF_Word(1);
    const char* text = PF_String(2);
    PF_ReturnEdict(FindAfter(
        PF_Edict(0), [=](Edict& edict) { return std::strcmp(PR_String(PR_Field(edict, field, 1)->bits), text) == 0; }));
}

void PF_next_edict()
{
    PF_ReturnEdict(FindAfter(PF_Edict(0), [](const Edict&) { return true; }));
}

void PF_find_radius()
{
    const Vector3 point = PF_Vector(0);
    const float radius = PF_Float(1);
    EntityValue list = 0;
    // The world is left out. Matches are put in front of the list, so if edicts 3 and 7 qualify
    // the result is 7, its chain is 3, and the chain of 3 is 0. Another search rewrites these
    // chain fields, so a program must finish with one list before it asks for the next.
    for (int number = 1; number < sv.num_edicts; ++number) {
        Edict& edict = EDICT_NUM(number);
        // The distance is taken to the middle of the box, not to the origin, and an entity exactly
        // at the radius counts.
        if (!edict.free && edict.fields.solid != SOLID_NOT && VectorLength(point - BoxCenter(edict)) <= radius) {
            edict.fields.chain = list;
            list = PR_EntityValue(edict);
        }
    }
    PF_ReturnWord(list);
}

void PF_set_spawn_parms()
{
    const Client* client = PF_Client(PF_Word(0));
    if (!client)
        PR_RunError("Entity is not a client");
    // Copies the values kept in the player's slot to the globals, where the program can read them.
    std::ranges::copy(client->spawn_parms, pr_globals->parms);
}

void PF_precache_sound()
{
    Precache(sv.sound_precache, "PF_precache_sound");
}

void PF_precache_model()
{
    // A name that was already listed gives -1, so its model is not requested again.
    if (const int index = Precache(sv.model_precache, "PF_precache_model"); index >= 0)
        sv.models[index] = Mod_ForName(sv.model_precache[index], true);
}

// Only a note for the tools that pack a game's files.
void PF_precache_file()
{
    PF_ReturnWord(PF_Word(0));
}
