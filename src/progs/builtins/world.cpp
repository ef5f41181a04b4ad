// Builtins that look into the world and move monsters through it.

#include "server/world.h"
#include "host/variables.h"
#include "models/model.h"
#include "progs/builtins/functions.h"
#include "server/entity_kinds.h"
#include "server/monster_move.h"
#include "server/server.h"

#include <algorithm>

namespace {

constexpr double CHECK_CLIENT_INTERVAL = 0.1;
constexpr float AIM_RANGE = 2048;
constexpr float AIM_HEIGHT = 20; // above the shooter's origin
constexpr float DAMAGE_AIM = 2;  // the take_damage of what may be aimed at
constexpr float DROP_DEPTH = 256;

// What the client in sv.lastcheck could see when it was chosen.
VisRow check_client_row;

Trace TraceLine(const Vector3& start, const Vector3& end, int kind, const Edict& ignored)
{
    return SV_TraceMove(start, {}, {}, end, kind, &ignored);
}

EntityValue EntityHit(const Trace& trace)
{
    return trace.ent ? PR_EntityValue(*trace.ent) : 0;
}

bool IsAlive(const Edict& player)
{
    return !player.free && player.fields.health > 0;
}

const Leaf& EyeLeaf(const Edict& edict)
{
    return Mod_PointInLeaf(EyePosition(edict), sv.worldmodel);
}

// The next client in turn that monsters may notice; the previous one again when there is no other.
int PF_NewCheckClient(int previous)
{
    previous = std::clamp(previous, 1, svs.maxclients);
    int number = previous;
    do
        number = number % svs.maxclients + 1;
    while (number != previous && (!IsAlive(EDICT_NUM(number)) || HasFlag(EDICT_NUM(number), FL_NOTARGET)));

    check_client_row = Mod_LeafPVS(EyeLeaf(EDICT_NUM(number)), *sv.worldmodel);
    return number;
}

bool IsAimable(const Edict& target, const Edict& shooter)
{
    const float team = shooter.fields.team;
    const bool teammate = teamplay.value != 0 && team > 0 && team == target.fields.team;
    return target.fields.take_damage == DAMAGE_AIM && !teammate;
}

// The target in plain sight that lies nearest to the line of fire, within the cone of sv_aim.
const Edict* FindAimTarget(const Edict& shooter, const Vector3& start, const Vector3& forward)
{
    const Edict* best = nullptr;
    float best_alignment = sv_aim.value;
    for (int number = 1; number < sv.num_edicts; ++number) {
        const Edict& candidate = EDICT_NUM(number);
        if (&candidate == &shooter || !IsAimable(candidate, shooter))
            continue;

        const Vector3 centre = BoxCenter(candidate);
        Vector3 direction = centre - start;
        VectorNormalize(direction);
        const float alignment = DotProduct(direction, forward);
        if (alignment >= best_alignment && TraceLine(start, centre, MOVE_NORMAL, shooter).ent == &candidate) {
            best = &candidate;
            best_alignment = alignment;
        }
    }
    return best;
}

Vector3 Aim(const Edict& shooter, const Vector3& forward)
{
    const Vector3 start = shooter.fields.origin + Vector3{0, 0, AIM_HEIGHT};
    const Trace ahead = TraceLine(start, start + forward * AIM_RANGE, MOVE_NORMAL, shooter);
    if (ahead.ent && IsAimable(*ahead.ent, shooter))
        return forward;

    const Edict* target = FindAimTarget(shooter, start, forward);
    if (!target)
        return forward;

    // Only the height is corrected; left and right stay the player's own business.
    const Vector3 offset = target->fields.origin - shooter.fields.origin;
    Vector3 aim = forward * DotProduct(offset, forward);
    aim.z = offset.z;
    VectorNormalize(aim);
    return aim;
}

} // namespace

void PF_trace_line()
{
    const Trace trace = TraceLine(PF_Vector(0), PF_Vector(1), PF_Int(2), PF_Edict(3));
    ProgsGlobals& globals = *pr_globals;
    globals.trace_all_solid = trace.all_solid;
    globals.trace_start_solid = trace.start_solid;
    globals.trace_in_open = trace.in_open;
    globals.trace_in_water = trace.in_water;
    globals.trace_fraction = trace.fraction;
    globals.trace_end = trace.end_pos;
    globals.trace_normal = trace.plane.normal;
    globals.trace_dist = trace.plane.dist;
    globals.trace_entity = EntityHit(trace);
}

void PF_point_contents()
{
    PF_ReturnFloat(float(SV_PointContents(PF_Vector(0))));
}

// All monsters look for the same client for a while, so that one visibility row serves them all.
void PF_check_client()
{
    if (sv.time - sv.lastchecktime >= CHECK_CLIENT_INTERVAL) {
        sv.lastcheck = PF_NewCheckClient(sv.lastcheck);
        sv.lastchecktime = sv.time;
    }

    const Edict& client = EDICT_NUM(sv.lastcheck);
    const int bit = Mod_LeafBit(EyeLeaf(PF_Self()), *sv.worldmodel);
    const bool seen = IsAlive(client) && bit >= 0 && Mod_RowHasBit(check_client_row, bit);
    PF_ReturnEdict(seen ? client : EDICT_NUM(0));
}

void PF_auto_aim()
{
    PF_ReturnVector(Aim(PF_Edict(0), pr_globals->vec_forward));
}

void PF_walk_step()
{
    Edict& self = PF_Self();
    if (!HasFlag(self, FL_ONGROUND | FL_FLY | FL_SWIM)) {
        PF_ReturnFloat(0);
        return;
    }

    const bool moved = SV_StepMove(self, SV_LevelMove(PF_Float(0), PF_Float(1)), true);

    // Touch functions may have run.
    pr_globals->self = PR_EntityValue(self);
    PF_ReturnFloat(moved);
}

void PF_drop_to_floor()
{
    Edict& self = PF_Self();
    EntityFields& fields = self.fields;
    const Vector3 bottom = fields.origin - Vector3{0, 0, DROP_DEPTH};
    const Trace trace = SV_TraceMove(fields.origin, fields.mins, fields.maxs, bottom, MOVE_NORMAL, &self);

    const bool landed = trace.fraction != 1 && !trace.all_solid;
    if (landed) {
        fields.origin = trace.end_pos;
        SV_LinkEdict(self, false);
        SetFlag(self, FL_ONGROUND);
        fields.ground_entity = EntityHit(trace);
    }
    PF_ReturnFloat(landed);
}

void PF_check_bottom()
{
    PF_ReturnFloat(SV_CheckBottom(PF_Edict(0)));
}

void PF_change_yaw()
{
    EntityFields& fields = PF_Self().fields;
    const float current = WrapAngle(fields.angles[YAW]);
    if (current == fields.ideal_yaw)
        return;

    // The shorter way round.
    float turn = fields.ideal_yaw - current;
    if (turn >= 180)
        turn -= 360;
    else if (turn <= -180)
        turn += 360;

    turn = turn > 0 ? std::min(turn, fields.yaw_speed) : std::max(turn, -fields.yaw_speed);
    fields.angles[YAW] = WrapAngle(current + turn);
}
