/*
 * Applies the server's entity messages to the client's entities. An update starts from the
 * entity's baseline, not from its last state, so a field it does not carry returns to the baseline
 * value. The result is then applied in two steps: the appearance, and the placement, which keeps
 * the last two positions for interpolation. Static entities are filled once from a baseline of
 * their own and linked for drawing.
 */
#include "client/parse_entities.h"

#include "client/client.h"
#include "client/messages.h"
#include "client/relink.h"
#include "client/variables.h"
#include "foundation/random.h"
#include "host/errors.h"
#include "models/model.h"
#include "render/efrags.h"
#include "render/skins.h"
#include "server/server.h"

namespace {

EntityState ReadBaseline()
{
    EntityState state{};
    state.modelindex = MSG_ReadByte();
    state.frame = MSG_ReadByte();
    state.colormap = MSG_ReadByte();
    state.skin = MSG_ReadByte();
    // Origin and angle alternate axis by axis, here as in ReadChanges.
    for (int axis = 0; axis < 3; axis++) {
        state.origin[axis] = MSG_ReadCoord();
        state.angles[axis] = MSG_ReadAngle();
    }
    CL_CheckRead();
    return state;
}

// The baseline, with the fields that the update carries in place of its own.
EntityState ReadChanges(EntityState state, int bits)
{
    // The order of these tests is the order of the fields in the message, so they cannot be
    // rearranged.
    if (bits & EU_MODEL)
        state.modelindex = MSG_ReadByte();
    if (bits & EU_FRAME)
        state.frame = MSG_ReadByte();
    if (bits & EU_COLORMAP)
        state.colormap = MSG_ReadByte();
    if (bits & EU_SKIN)
        state.skin = MSG_ReadByte();
    if (bits & EU_EFFECTS)
        state.effects = MSG_ReadByte();
    for (int axis = 0; axis < 3; axis++) {
        if (bits & EU_ORIGIN[axis])
            state.origin[axis] = MSG_ReadCoord();
        if (bits & EU_ANGLE[axis])
            state.angles[axis] = MSG_ReadAngle();
    }
    CL_CheckRead();
    return state;
}

void ChangeModel(Entity& entity, Model* model)
{
    entity.model = model;
    // A random start between 0 and 1 keeps entities that share such a model from animating in
    // step.
    entity.syncbase = model && model->synctype == SYNC_RANDOM ? float(COM_Random()) / RANDOM_MAX : 0;
    CL_ResetLerp(entity);
}

void ApplyAppearance(Entity& entity, int number, const EntityState& state)
{
    if (state.colormap > cl.maxclients)
        Sys_Error("i >= cl.maxclients");

    Model* model = cl.model_precache[state.modelindex];
    // Compared before the entity's old model and skin are overwritten below.
    const bool new_skin = model != entity.model || state.skin != entity.skinnum;
    if (model != entity.model)
        ChangeModel(entity, model);
    entity.modelindex = state.modelindex;
    entity.frame = state.frame;
    entity.colormap = state.colormap;
    entity.skinnum = state.skin;
    entity.effects = state.effects;

    // Entities 1 to maxclients are the players, so entity 1 has slot 0. The translation comes
    // after the new fields are stored.
    if (new_skin && number >= 1 && number <= cl.maxclients)
        R_TranslatePlayerSkin(number - 1);
}

void ApplyPlacement(Entity& entity, const EntityState& state, bool snap)
{
    entity.msg_origins[1] = entity.msg_origins[0];
    entity.msg_angles[1] = entity.msg_angles[0];
    entity.msg_origins[0] = state.origin;
    entity.msg_angles[0] = state.angles;
    if (snap) {
        // With both remembered positions the same, there is no movement to interpolate.
        entity.origin = entity.msg_origins[1] = state.origin;
        entity.angles = entity.msg_angles[1] = state.angles;
        entity.forcelink = true;
    }
}

} // namespace

void CL_ParseUpdate(int bits)
{
    CL_RequireWorld("entity update");
    // The first entity update completes the signon, after which CL_SendMove begins to send.
    if (cls.signon == SIGNONS - 1) {
        cls.signon = SIGNONS;
        CL_SignonReply();
    }

    // The second flag byte supplies bits 8 to 15, and has to be read before EU_LONGENTITY is
    // tested and the number read.
    if (bits & EU_MOREBITS)
        bits |= MSG_ReadByte() << 8;
    const int number = bits & EU_LONGENTITY ? MSG_ReadShort() : MSG_ReadByte();
    CL_CheckRead();
    Entity& entity = CL_EntityNum(number);
    const EntityState state = ReadChanges(entity.baseline, bits);

    // There is nothing to interpolate from when the previous message lacked the entity, or nothing to interpolate.
    const bool was_absent = entity.msgtime != cl.mtime[1] || entity.msgtime == 0;
    // Has to be worked out before ApplyAppearance replaces the model.
    const bool loses_model = entity.model && !cl.model_precache[state.modelindex];
    // Set only after the test above has used the old value. With messages at 10.0, 10.1 and 10.2,
    // an entity last seen at 10.0 counts as absent from the one before.
    entity.msgtime = cl.mtime[0];

    // Must precede ApplyPlacement: this may clear forcelink, which a snap then sets again.
    if (bits & EU_STEP)
        entity.forcelink = !cl_gameplayhack_monster_lerp.value || sv.active;
    ApplyAppearance(entity, number, state);
    ApplyPlacement(entity, state, was_absent || loses_model);
}

void CL_ParseBaseline()
{
    const int number = MSG_ReadShort();
    // Read whole, and checked for overrun, before the number is used to find an entity.
    const EntityState baseline = ReadBaseline();
    CL_EntityNum(number).baseline = baseline;
}

void CL_ParseStatic()
{
    CL_RequireWorld("svc_spawnstatic");
    if (cl.num_statics == MAX_STATIC_ENTITIES)
        Host_Error("Too many static entities");
    const EntityState state = ReadBaseline();
    if (state.modelindex >= cl.num_models)
        Host_Error("CL_ParseStatic: bad modelindex");

    // The slot is taken only after both checks have passed.
    Entity& entity = cl_static_entities[cl.num_statics++];
    entity.baseline = state;
    entity.model = cl.model_precache[state.modelindex];
    entity.modelindex = state.modelindex;
    entity.frame = state.frame;
    entity.skinnum = state.skin;
    entity.origin = state.origin;
    entity.angles = state.angles;
    // Linked last, when model and origin are in place.
    R_AddEfrags(entity);
}
