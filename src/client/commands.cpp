/*
 * Registers the client's console commands. Those defined here print entities and positions, or
 * save and restore the field of view and the sensitivity; the handlers for demos and for
 * disconnecting come from other client modules.
 */
#include "client/commands.h"

#include "client/chase.h"
#include "client/client.h"
#include "client/demo.h"
#include "client/demo_record.h"
#include "client/variables.h"
#include "client/view.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "models/model.h"
#include "render/render.h"
#include "ui/screen.h"

namespace {

// So that a zoom script can put back what it changed; 0 while nothing is saved.
float saved_fov;
float saved_sensitivity;

void CL_Entities_f()
{
    for (int number = 0; number < cl.num_entities; number++) {
        const Entity& entity = cl_entities[number];
        Con_Printf("%3i:", number);
        // Slots without a model are listed too, so the printed numbers stay equal to the indices
        // in cl_entities.
        if (!entity.model) {
            Con_Printf("EMPTY\n");
            continue;
        }
        Con_Printf("%s:%2i  (%5.1f,%5.1f,%5.1f) [%5.1f %5.1f %5.1f]\n", entity.model->name, entity.frame,
                   entity.origin.x, entity.origin.y, entity.origin.z, entity.angles.x, entity.angles.y,
                   entity.angles.z);
    }
}

void CL_Viewpos_f()
{
    // The position is that of the view entity, but the angles are those the player steers, which
    // can differ from the entity's own.
    const Vector3& origin = CL_ViewEntity().origin;
    Con_Printf("You are at xyz = %i %i %i   angles: %i %i %i\n", FloatToInt(origin.x), FloatToInt(origin.y),
               FloatToInt(origin.z), FloatToInt(cl.viewangles[PITCH]), FloatToInt(cl.viewangles[YAW]),
               FloatToInt(cl.viewangles[ROLL]));
}

void CL_Tracepos_f()
{
    constexpr float RANGE = 8192;
    // The trace starts at the eye and runs RANGE units along the view direction; an empty result
    // means that nothing was hit within that distance.
    if (const auto impact = Chase_TraceLine(r_refdef.vieworg, r_refdef.vieworg + vpn * RANGE))
        Con_Printf("Tracepos: (%i %i %i)\n", FloatToInt(impact->x), FloatToInt(impact->y), FloatToInt(impact->z));
    else
        Con_Printf("Tracepos: trace didn't hit anything\n");
}

// The saved value is not cleared, so one save serves any number of restores. Zero stands for
// nothing saved and prints the complaint instead.
void Restore(const Cvar& variable, float saved, const char* complaint)
{
    if (saved != 0)
        Cvar_SetValue(variable, saved);
    else
        Con_Printf("%s\n", complaint);
}

void CL_RestoreFov_f()
{
    Restore(fov, saved_fov, "RestoreFOV: No saved FOV to restore");
}

void CL_RestoreSensitivity_f()
{
    Restore(sensitivity, saved_sensitivity, "RestoreSensitivity: No saved SENSITIVITY to restore");
}

} // namespace

void CL_RegisterCommands()
{
    Cmd_AddCommand("entities", CL_Entities_f);
    Cmd_AddCommand("disconnect", CL_Disconnect_f);
    Cmd_AddCommand("record", CL_Record_f);
    Cmd_AddCommand("stop", CL_Stop_f);
    Cmd_AddCommand("playdemo", CL_Playdemo_f);
    Cmd_AddCommand("timedemo", CL_TimeDemo_f);
    Cmd_AddCommand("tracepos", CL_Tracepos_f);
    Cmd_AddCommand("viewpos", CL_Viewpos_f);
    // The variable is read when the command runs, so a later save replaces the earlier one.
    Cmd_AddCommand("savefov", [] { saved_fov = fov.value; });
    Cmd_AddCommand("savesensitivity", [] { saved_sensitivity = sensitivity.value; });
    Cmd_AddCommand("restorefov", CL_RestoreFov_f);
    Cmd_AddCommand("restoresensitivity", CL_RestoreSensitivity_f);
}
