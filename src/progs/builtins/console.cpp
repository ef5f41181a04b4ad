// Builtins that reach the server's console: errors, debugging output, variables and commands.

#include "foundation/console.h"
#include "foundation/command.h"
#include "foundation/text.h"
#include "progs/builtins/functions.h"
#include "progs/call_stack.h"
#include "progs/edict_text.h"
#include "progs/execute.h"
#include "server/server.h"

#include <cstring>

namespace {

void ReportError(const char* kind)
{
    Con_PrintfNoUpdate("======%s ERROR in %s:\n%s\n", kind, PR_String(pr_current_function->name), PF_VarString(0));
    ED_Print(PF_Self());
}

} // namespace

void PF_unimplemented()
{
    PR_RunError("unimplemented builtin");
}

void PF_error()
{
    ReportError("SERVER");
    PR_Abort();
}

void PF_object_error()
{
    ReportError("OBJECT");
    ED_Free(PF_Self());
    PR_Abort();
}

void PF_break()
{
    Con_PrintfNoUpdate("break statement\n");
}

void PF_developer_print()
{
    Con_DevPrintf("%s", PF_VarString(0));
}

void PF_dump_edicts()
{
    ED_PrintEdicts_f();
}

void PF_print_edict()
{
    ED_Print(PF_Edict(0));
}

void PF_trace_on()
{
    pr_trace = true;
}

void PF_trace_off()
{
    pr_trace = false;
}

void PF_cvar()
{
    PF_ReturnFloat(float(Cvar_VariableValue(PF_String(0))));
}

void PF_cvar_set()
{
    const char* name = PF_String(0);
    if (Cvar* variable = Cvar_FindVar(name); variable && pr_argc > 2)
        variable->server = PF_Int(2);
    Cvar_Set(name, PF_String(1)); // reports an unknown name
}

void PF_local_command()
{
    Cbuf_AddText(PF_String(0));
}

void PF_change_level()
{
    if (svs.changelevel_issued)
        return;

    // The name usually comes from the map's entity text, which must not get to run commands of its own.
    const char* map = PF_String(0);
    if (std::strpbrk(map, ";\"\n\r"))
        PR_RunError("bad map name %s", map);

    svs.changelevel_issued = true;
    Cbuf_AddText(COM_FormatTemp("changelevel %.255s\n", map));
}
