/*
 * Writes one update for each entity that a viewer is to be told about. IsSentTo filters by visible
 * leafs, model, optional effects and player culling; WriteUpdate then sends the fields that
 * UpdateBits found different from the edict's baseline. The viewer's own edict bypasses the
 * filter. BYTE_FIELDS drives both the choice of bits and the writing, which keeps the two in step.
 */
#include "server/entity_updates.h"

#include "foundation/console.h"
#include "progs/progs.h"
#include "server/entity_kinds.h"
#include "server/server.h"
#include "server/visibility.h"

namespace {

// The largest update: two bytes of bits, two of number, five byte fields, three coordinates of two
// bytes and three angles of one, so 2 + 2 + 5 + 6 + 3 = 18.
constexpr int MAX_UPDATE_BYTES = 18;
// An origin that is 0.05 off its baseline is not sent, one that is 0.2 off is. Angles are compared
// exactly.
constexpr double ORIGIN_TOLERANCE = 0.1;

// The one-byte fields of an update, in the order in which they are sent.
struct ByteField {
    int bit;
    float EntityFields::*value;
    int EntityState::*baseline;
};
constexpr ByteField BYTE_FIELDS[] = {
    {EU_MODEL, &EntityFields::model_index, &EntityState::modelindex},
    {EU_FRAME, &EntityFields::frame, &EntityState::frame},
    {EU_COLORMAP, &EntityFields::colormap, &EntityState::colormap},
    {EU_SKIN, &EntityFields::skin, &EntityState::skin},
    {EU_EFFECTS, &EntityFields::effects, &EntityState::effects},
};

// An edict that is linked into no leaf is never visible.
bool TouchesVisibleLeaf(const Edict& edict, const VisRow& pvs)
{
    for (int i = 0; i < edict.num_leafs; i++) {
        if (Mod_RowHasBit(pvs, edict.leafnums[i]))
            return true;
    }
    return false;
}

bool IsCulled(const Edict& viewer, const Edict& player)
{
    const bool hidden = SV_IsEntityHidden(viewer, player);
    if (sv_cullentities_notify.value)
        Con_Printf("%s", hidden ? "Not visible\n" : "Visible\n");
    return hidden;
}

bool IsSentTo(const Edict& viewer, const VisRow& pvs, const Edict& edict, int number)
{
    const EntityFields& fields = edict.fields;
    if (!TouchesVisibleLeaf(edict, pvs) || !fields.model_index || !PR_String(fields.model)[0])
        return false;
    if (HasFlag(viewer, FL_SKIP_OPTIONAL) && (FloatToInt(fields.effects) & EF_OPTIONAL))
        return false;
    // The culling test comes last and runs for players only, so its notices appear only for
    // players that passed every other test.
    return !(SV_IsPlayerNumber(number) && sv_cullentities.value && IsCulled(viewer, edict));
}

int UpdateBits(const Edict& edict, int number)
{
    const EntityFields& fields = edict.fields;
    // No message code precedes an update, so this bit in its first byte is what marks it as one.
    int bits = EU_SIGNAL;
    for (int axis = 0; axis < 3; axis++) {
        if (std::abs(fields.origin[axis] - edict.baseline.origin[axis]) > ORIGIN_TOLERANCE)
            bits |= EU_ORIGIN[axis];
        if (fields.angles[axis] != edict.baseline.angles[axis])
            bits |= EU_ANGLE[axis];
    }
    for (const ByteField& field : BYTE_FIELDS) {
        if (fields.*field.value != float(edict.baseline.*field.baseline))
            bits |= field.bit;
    }
    if (fields.move_type == MOVETYPE_STEP)
        bits |= EU_STEP;
    if (number > UINT8_MAX)
        bits |= EU_LONGENTITY;
    // Decided last, because any test above may have set a bit beyond the first byte.
    return bits > UINT8_MAX ? bits | EU_MOREBITS : bits;
}

void WriteUpdate(const Edict& edict, int number, Sizebuf& message)
{
    const EntityFields& fields = edict.fields;
    const int bits = UpdateBits(edict, number);
    // Carries the low eight bits only; EU_MOREBITS among them tells the client to read the second
    // byte.
    MSG_WriteByte(message, bits);
    if (bits & EU_MOREBITS)
        MSG_WriteByte(message, bits >> 8);
    if (bits & EU_LONGENTITY)
        MSG_WriteShort(message, number);
    else
        MSG_WriteByte(message, number);

    for (const ByteField& field : BYTE_FIELDS) {
        if (bits & field.bit)
            MSG_WriteByte(message, FloatToInt(fields.*field.value));
    }
    for (int axis = 0; axis < 3; axis++) {
        if (bits & EU_ORIGIN[axis])
            MSG_WriteCoord(message, fields.origin[axis]);
        if (bits & EU_ANGLE[axis])
            MSG_WriteAngle(message, fields.angles[axis]);
    }
}

} // namespace

void SV_WriteEntityUpdates(const Edict& viewer, Sizebuf& message)
{
    const VisRow& pvs = SV_GatherPVS(EyePosition(viewer), *sv.worldmodel);
    for (int number = 1; number < sv.num_edicts; number++) {
        const Edict& edict = EDICT_NUM(number);
        if (&edict != &viewer && !IsSentTo(viewer, pvs, edict, number))
            continue;
        // Room for the largest update is required before writing, so none is cut in half. Entities
        // with higher numbers are then missing from this message.
        if (message.room() < MAX_UPDATE_BYTES) {
            Con_Printf("packet overflow\n");
            return;
        }
        WriteUpdate(edict, number, message);
    }
}
