/*
 * Answers two questions about sight: which leaves may be seen from near a point, and whether one
 * entity is hidden from another. The first merges the visibility rows of the leaves around the
 * point into one shared buffer. The second traces lines against the world model alone, so doors
 * and other brush entities hide nobody.
 */
#include "server/visibility.h"

#include "server/entity_kinds.h"
#include "server/server.h"

namespace {

constexpr float EYE_SLACK = 8;    // the client's view bobs, and may be across a plane from the server's eye
constexpr float FLOOR_GAP = 0.1f; // keeps the lower corners out of the floor
constexpr float LOW_HULL_HEIGHT = 54;

// SV_GatherPVS returns a reference to this buffer, so a result holds until the next call.
VisRow gathered_pvs;

void GatherLeaves(const TreeNode* tree, const Vector3& point, const Model& model)
{
    while (!tree->IsLeaf()) {
        const Node& node = tree->AsNode();
        const float distance = DotProduct(node.plane->normal, point) - node.plane->dist;
        // Near a plane both sides count: the recursion takes the front and the loop goes on
        // behind. A distance of 5 visits both, 12 just the front and -12 just the back.
        if (std::abs(distance) <= EYE_SLACK)
            GatherLeaves(node.children[0], point, model);
        tree = node.children[distance > EYE_SLACK ? 0 : 1];
    }
    if (tree->contents == CONTENTS_SOLID)
        return;

    const VisRow& row = Mod_LeafPVS(tree->AsLeaf(), model);
    for (int i = 0, bytes = Mod_VisRowBytes(model); i < bytes; i++)
        gathered_pvs[i] |= row[i];
}

const Hull& ChooseHull(const Model& model, int hullnum, const Vector3& size)
{
    const Hull* hulls = model.hulls;
    if (hullnum >= 1 && hullnum <= MAX_MAP_HULLS && hulls[hullnum - 1].available)
        return hulls[hullnum - 1];

    const HullNumber fitting = hulls[PLAYER_HULL].available ? HullForWidth(size.x) : POINT_HULL;
    // A box that would use the player hull but is less than 54 high gets the low hull, if the
    // model has one.
    const bool is_low = fitting == PLAYER_HULL && size.z < LOW_HULL_HEIGHT && hulls[LOW_HULL].available;
    return hulls[is_low ? LOW_HULL : fitting];
}

bool IsLineBlocked(const Vector3& start, const Vector3& end)
{
    // SV_CullTrace counts hulls from 1, hence the added one.
    Trace trace;
    return SV_CullTrace(*sv.worldmodel, POINT_HULL + 1, start, end, {}, {}, trace);
}

} // namespace

const VisRow& SV_GatherPVS(const Vector3& point, const Model& worldmodel)
{
    gathered_pvs = {};
    GatherLeaves(worldmodel.nodes.data(), point, worldmodel);
    return gathered_pvs;
}

bool SV_CullTrace(const Model& model, int hullnum, const Vector3& start, const Vector3& end, const Vector3& mins,
                  const Vector3& maxs, Trace& trace)
{
    const Hull& hull = ChooseHull(model, hullnum, maxs - mins);
    // Shifts the line so that the box's lower corner matches the one the hull was built for. The
    // shift is undone on the end position, except for a free path, which returns the exact end.
    const Vector3 offset = hull.clip_mins - mins;
    trace = UnobstructedTrace(end);
    K1BSP_RecursiveHullCheck(hull, hull.firstclipnode, 0, 1, start - offset, end - offset, trace);
    trace.end_pos = trace.fraction == 1 ? end : trace.end_pos + offset;
    return trace.fraction != 1;
}

bool SV_IsEntityHidden(const Edict& viewer, const Edict& target)
{
    const Vector3 eye = EyePosition(viewer);
    const EntityFields& body = target.fields;
    // One clear line is enough to make the target visible, so the corners are traced only when the
    // origin is blocked.
    if (!IsLineBlocked(eye, body.origin))
        return false;

    for (float z : {body.maxs.z, body.mins.z + FLOOR_GAP}) {
        for (float y : {body.maxs.y, body.mins.y}) {
            for (float x : {body.maxs.x, body.mins.x}) {
                if (!IsLineBlocked(eye, body.origin + Vector3{x, y, z}))
                    return false;
            }
        }
    }
    return true;
}
