/*
 * Each command finds the viewthing among the running server's edicts and then writes to that
 * edict, to the client's model table, or to both. Server and client therefore have to share this
 * process. Frame numbers that are typed or stepped to go through ShowFrame, which keeps them
 * within the model's range.
 */
#include "host/model_viewer.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "progs/edict.h"
#include "progs/progs.h"
#include "server/server.h"

#include <algorithm>
#include <cstring>

namespace {

// Takes the first match. It prints the message itself, also when no server runs, so callers just
// return on null.
Edict* Host_FindViewthing()
{
    for (int number = 0; sv.active && number < sv.num_edicts; number++) {
        Edict& edict = EDICT_NUM(number);
        if (!edict.free && !std::strcmp(PR_String(edict.fields.classname), "viewthing"))
            return &edict;
    }
    Con_Printf("No viewthing on map\n");
    return nullptr;
}

// The entry of the client's model table that the entity is drawn with. Never that of "no model", nor the map's.
Model** ModelSlot(const Edict& viewthing)
{
    const int index = FloatToInt(viewthing.fields.model_index);
    return index > 1 && index < MAX_MODELS ? &cl.model_precache[index] : nullptr;
}

// Shows the nearest frame that the viewthing's model has, and returns that model, if any.
Model* ShowFrame(Edict& viewthing, float frame)
{
    Model** slot = ModelSlot(viewthing);
    if (!slot || !*slot)
        return nullptr;
    // A model of 6 frames has 0 to 5: asking for 9 shows 5 and asking for -1 shows 0, so stepping
    // stops at either end instead of wrapping.
    viewthing.fields.frame = float(std::clamp(FloatToInt(frame), 0, (*slot)->numframes - 1));
    return *slot;
}

void Host_PrintFrameName(Model& model, int frame)
{
    if (model.type == MOD_ALIAS)
        Con_Printf("frame %i: %.*s\n", frame, FRAME_NAME_SIZE, Mod_Extradata(model).Frames()[frame].name);
}

void StepFrame(float step)
{
    Edict* viewthing = Host_FindViewthing();
    if (!viewthing)
        return;
    if (Model* model = ShowFrame(*viewthing, viewthing->fields.frame + step))
        Host_PrintFrameName(*model, FloatToInt(viewthing->fields.frame));
}

} // namespace

void Host_Viewmodel_f()
{
    Edict* viewthing = Host_FindViewthing();
    if (!viewthing)
        return;

    const char* name = Cmd_Argv(1);
    Model* model = name[0] ? Mod_ForName(name, false) : nullptr;
    if (!model) {
        Con_Printf("Can't load %s\n", name);
        return;
    }
    // The old frame number could lie beyond the new model's last one.
    viewthing->fields.frame = 0;
    // The edict keeps its model index while the table entry behind it changes, so whatever else is
    // drawn with that index changes too.
    if (Model** slot = ModelSlot(*viewthing))
        *slot = model;
}

void Host_Viewframe_f()
{
    if (Edict* viewthing = Host_FindViewthing())
        ShowFrame(*viewthing, float(COM_ParseInt(Cmd_Argv(1))));
}

void Host_Viewnext_f()
{
    StepFrame(+1);
}

void Host_Viewprev_f()
{
    StepFrame(-1);
}
