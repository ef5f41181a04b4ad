/*
 * Enters the game logic's functions after loading the globals they read. SV_RunFor is the common
 * last step: the think and touch paths set `time` and `other` first and then hand over to it, and
 * an impact runs up to two touches. SV_Touch alone restores `self` and `other`.
 */
#include "server/callbacks.h"

#include "host/host.h"
#include "progs/execute.h"
#include "progs/progs.h"
#include "server/entity_kinds.h"
#include "server/server.h"

#include <algorithm>

namespace {

bool FeelsImpacts(const Edict& edict)
{
    return edict.fields.touch_func && edict.fields.solid != SOLID_NOT;
}

} // namespace

void SV_RunFor(const Edict& self, FunctionValue function)
{
    pr_globals->self = PR_EntityValue(self);
    PR_ExecuteProgram(function);
}

void SV_RunNow(const Edict& self, FunctionValue function)
{
    pr_globals->time = float(sv.time);
    SV_RunFor(self, function);
}

void SV_Think(Edict& edict, float time)
{
    // Cleared before the call, so that a next_think set by the think function itself survives.
    edict.fields.next_think = 0;
    pr_globals->time = time;
    pr_globals->other = WORLD_ENTITY;
    SV_RunFor(edict, edict.fields.think_func);
}

bool SV_RunThink(Edict& edict)
{
    const float due = edict.fields.next_think;
    if (due <= 0 || due > sv.time + host_frametime)
        return true;
    // An overdue think runs at the server's time: due 1.0 at sv.time 1.2 gives 1.2, while due 1.25
    // stays 1.25.
    SV_Think(edict, std::max(due, float(sv.time)));
    return !edict.free;
}

void SV_Touch(const Edict& self, const Edict& other)
{
    const EntityValue old_self = pr_globals->self;
    const EntityValue old_other = pr_globals->other;
    pr_globals->other = PR_EntityValue(other);
    SV_RunNow(self, self.fields.touch_func);
    pr_globals->self = old_self;
    pr_globals->other = old_other;
}

void SV_Impact(const Edict& first, const Edict& second)
{
    pr_globals->time = float(sv.time);
    if (FeelsImpacts(first))
        SV_Touch(first, second);
    // Tested only now, so that whatever the first touch did to `second` counts.
    if (FeelsImpacts(second))
        SV_Touch(second, first);
}
