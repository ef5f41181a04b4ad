/*
 * Traces moving boxes against the world and the solid entities. SV_TraceMove clips the move
 * against the world, then walks the area tree and lets each entity that may stop the mover shorten
 * the result. SV_ClipMoveToEntity does the single test: it picks a hull in which the mover shrinks
 * to a point, carries the line into that hull's space and brings the hit back. Boxes share one
 * hull whose planes are rewritten for each test, so its reference must not be kept.
 */
#include "server/world.h"

#include "foundation/system.h"
#include "server/area_tree.h"
#include "server/entity_kinds.h"
#include "server/server.h"
#include "server/turned_frame.h"

#include <algorithm>

namespace {

// The values are negative, so the range runs downward from -9 to -14 and the comparisons in
// SV_PointContents look reversed.
constexpr int FIRST_CURRENT = -9; // contents of flowing water
constexpr int LAST_CURRENT = -14;
constexpr Box MISSILE_BOX = {{-15, -15, -15}, {15, 15, 15}};

// A box as a hull of six planes, so that one trace serves for brushes and boxes. Only the distances change.
constexpr ClipNode box_clipnodes[6] = {
    {0, {CONTENTS_EMPTY, 1}}, {1, {2, CONTENTS_EMPTY}}, {2, {CONTENTS_EMPTY, 3}},
    {3, {4, CONTENTS_EMPTY}}, {4, {CONTENTS_EMPTY, 5}}, {5, {CONTENTS_SOLID, CONTENTS_EMPTY}},
};
// Planes come in pairs for each axis, first the upper side and then the lower. All normals point
// the positive way, so outside is in front of the even planes and behind the odd ones, which is
// why the clip nodes swap their children.
Plane box_planes[6] = {
    {{1, 0, 0}, 0, 0, 0}, {{1, 0, 0}, 0, 0, 0}, {{0, 1, 0}, 0, 1, 0},
    {{0, 1, 0}, 0, 1, 0}, {{0, 0, 1}, 0, 2, 0}, {{0, 0, 1}, 0, 2, 0},
};
constexpr Hull box_hull = {box_clipnodes, box_planes, 0, 5, {}, {}, false};

// Valid until the next call.
const Hull& SV_HullForBox(const Vector3& mins, const Vector3& maxs)
{
    for (int axis = 0; axis < 3; axis++) {
        box_planes[2 * axis].dist = maxs[axis];
        box_planes[2 * axis + 1].dist = mins[axis];
    }
    return box_hull;
}

const Model& BrushModelOf(const Edict& edict)
{
    if (edict.fields.move_type != MOVETYPE_PUSH)
        Sys_Error("SOLID_BSP without MOVETYPE_PUSH");
    const int index = FloatToInt(edict.fields.model_index);
    // The index comes from a field of the entity, so it is checked before the table is read.
    const Model* model = index >= 0 && index < MAX_MODELS ? sv.models[index] : nullptr;
    if (!model || model->type != MOD_BRUSH)
        Sys_Error("MOVETYPE_PUSH with a non-bsp model");
    return *model;
}

// A hull in which the moving box is a point, and the world position of that hull's origin.
struct PlacedHull {
    const Hull& hull;
    Vector3 offset;
};

PlacedHull SV_HullForEntity(const Edict& edict, const Vector3& mins, const Vector3& maxs)
{
    const EntityFields& fields = edict.fields;
    if (fields.solid != SOLID_BSP)
        return {SV_HullForBox(fields.mins - maxs, fields.maxs - mins), fields.origin};

    const Hull& hull = BrushModelOf(edict).hulls[HullForWidth(maxs.x - mins.x)];
    // Corrects for a mover whose origin sits elsewhere in its box than the hull expects. With a
    // hull built for a bottom at -24 and a mover whose bottom is at 0, the hull moves down by 24.
    return {hull, hull.clip_mins - mins + fields.origin};
}

struct MoveClip {
    Vector3 box_mins, box_maxs; // around the whole move
    Vector3 mins, maxs;         // the mover
    Vector3 mins2, maxs2;       // the mover, as monsters meet it
    Vector3 start, end;
    int type;
    const Edict* pass_edict;
    Trace trace; // the nearest result so far
};

void SV_MoveBounds(MoveClip& clip)
{
    for (int axis = 0; axis < 3; axis++) {
        // Uses the larger box that monsters meet, plus one unit of margin. A missile going from 0
        // to 100 covers -16 to 116.
        clip.box_mins[axis] = std::min(clip.start[axis], clip.end[axis]) + clip.mins2[axis] - 1;
        clip.box_maxs[axis] = std::max(clip.start[axis], clip.end[axis]) + clip.maxs2[axis] + 1;
    }
}

bool PassesThrough(const Edict& mover, const Edict& other)
{
    // A mover with width ignores entities without any. The owner tests work both ways, so a
    // missile and the one who fired it do not stop each other.
    const bool point_against_box = mover.fields.size.x != 0 && other.fields.size.x == 0;
    return point_against_box || other.fields.owner == PR_EntityValue(mover) ||
           mover.fields.owner == PR_EntityValue(other);
}

bool MayStop(const MoveClip& clip, const Edict& other)
{
    const float solid = other.fields.solid;
    if (solid == SOLID_NOT || &other == clip.pass_edict)
        return false;
    if (solid == SOLID_TRIGGER)
        Sys_Error("Trigger in clipping list");
    // With MOVE_NOMONSTERS, brush entities are the only ones that can stop the move.
    if (clip.type == MOVE_NOMONSTERS && solid != SOLID_BSP)
        return false;
    return WorldBox(other).Touches({clip.box_mins, clip.box_maxs}) &&
           !(clip.pass_edict && PassesThrough(*clip.pass_edict, other));
}

void ClipAgainst(MoveClip& clip, Edict& other)
{
    const Box box = HasFlag(other, FL_MONSTER) ? Box{clip.mins2, clip.maxs2} : Box{clip.mins, clip.maxs};
    Trace trace = SV_ClipMoveToEntity(other, clip.start, box.mins, box.maxs, clip.end);
    // A start inside solid replaces the result even if the fraction is no smaller. An earlier
    // start_solid is carried over, so a nearer hit does not erase it.
    if (trace.all_solid || trace.start_solid || trace.fraction < clip.trace.fraction) {
        trace.ent = &other;
        trace.start_solid |= clip.trace.start_solid;
        clip.trace = trace;
    }
}

void SV_ClipToLinks(const AreaNode& node, MoveClip& clip)
{
    // The list is a ring through the node's own link, so coming back to it marks the end.
    for (Link* link = node.solid_edicts.next; link != &node.solid_edicts; link = link->next) {
        Edict& other = EdictOfLink(*link);
        if (!MayStop(clip, other))
            continue;
        // Once the mover is wholly inside solid, no other entity can change that.
        if (clip.trace.all_solid)
            return;
        ClipAgainst(clip, other);
    }

    if (node.IsLeaf())
        return;
    // A move that straddles the dividing plane goes down both sides; child 0 is the upper one.
    if (clip.box_maxs[node.axis] > node.dist)
        SV_ClipToLinks(*node.children[0], clip);
    if (clip.box_mins[node.axis] < node.dist)
        SV_ClipToLinks(*node.children[1], clip);
}

} // namespace

int SV_PointContents(const Vector3& point)
{
    const int contents = SV_HullPointContents(sv.worldmodel->hulls[POINT_HULL], 0, point);
    return contents <= FIRST_CURRENT && contents >= LAST_CURRENT ? CONTENTS_WATER : contents;
}

Trace SV_ClipMoveToEntity(Edict& edict, const Vector3& start, const Vector3& mins, const Vector3& maxs,
                          const Vector3& end)
{
    const auto [hull, offset] = SV_HullForEntity(edict, mins, maxs);
    Trace trace = UnobstructedTrace(end);

    if (&edict != sv.edicts && IsTurnedBrush(edict)) {
        const Axes frame = AnglesToVectors(edict.fields.angles);
        // A turned brush keeps its hull unturned; the line is turned into the model's frame
        // instead, relative to the hull's origin.
        SV_RecursiveHullCheck(hull, hull.firstclipnode, 0, 1, IntoFrame(frame, start - offset),
                              IntoFrame(frame, end - offset), trace);
        // After a free path the end position is still the world position given at the start, so it
        // must be neither turned here nor shifted below.
        if (trace.fraction != 1) {
            trace.end_pos = OutOfFrame(frame, trace.end_pos);
            trace.plane.normal = OutOfFrame(frame, trace.plane.normal);
        }
    } else {
        SV_RecursiveHullCheck(hull, hull.firstclipnode, 0, 1, start - offset, end - offset, trace);
    }

    if (trace.fraction != 1)
        trace.end_pos += offset;
    if (trace.fraction < 1 || trace.start_solid)
        trace.ent = &edict;
    return trace;
}

Trace SV_TraceMove(const Vector3& start, const Vector3& mins, const Vector3& maxs, const Vector3& end, int type,
                   const Edict* pass_edict)
{
    MoveClip clip = {
        .box_mins = {},
        .box_maxs = {},
        .mins = mins,
        .maxs = maxs,
        .mins2 = type == MOVE_MISSILE ? MISSILE_BOX.mins : mins,
        .maxs2 = type == MOVE_MISSILE ? MISSILE_BOX.maxs : maxs,
        .start = start,
        .end = end,
        .type = type,
        .pass_edict = pass_edict,
        .trace = SV_ClipMoveToEntity(*sv.edicts, start, mins, maxs, end),
    };
    // MayStop and the tree walk read these bounds, so they have to be set before the entities are
    // visited.
    SV_MoveBounds(clip);
    SV_ClipToLinks(SV_TopAreaNode(), clip);
    return clip.trace;
}

Trace SV_TraceEntity(const Edict& mover, const Vector3& start, const Vector3& end, int type)
{
    return SV_TraceMove(start, mover.fields.mins, mover.fields.maxs, end, type, &mover);
}

Trace SV_TraceFloor(const Vector3& start, float depth, const Edict& pass_edict)
{
    // Traces a point straight down, with monsters and other boxes ignored.
    return SV_TraceMove(start, {}, {}, {start.x, start.y, start.z - depth}, MOVE_NOMONSTERS, &pass_edict);
}

Edict* SV_TestEntityPosition(const Edict& edict)
{
    // A move of no length reports whether the entity starts in solid. The world's edict is
    // returned merely as a non-null answer, whichever entity is in the way.
    return SV_TraceEntity(edict, edict.fields.origin, edict.fields.origin).start_solid ? sv.edicts : nullptr;
}
