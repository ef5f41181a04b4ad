#include "server/hull_trace.h"

#include "foundation/console.h"
#include "models/brush.h"

#include <algorithm>

namespace {

constexpr double DIST_EPSILON = 0.03125; // a move stops this far short of a plane, so that rounding cannot sink it in
constexpr double BACK_OFF_STEP = 0.1;

// A piece of the line, and the fractions of the whole move at its ends.
struct Segment {
    float start_fraction, end_fraction;
    Vector3 start, end;

    float FractionAt(float part) const { return start_fraction + (end_fraction - start_fraction) * part; }
    Vector3 PointAt(float part) const { return VectorLerp(start, end, part); }
};

struct HullWalk {
    const Hull& hull;
    Trace& trace;
    const char* caller;
    bool report_back_off;
};

float PlaneDistance(const Plane& plane, const Vector3& point)
{
    return (plane.type < PLANE_NON_AXIAL ? point.data()[plane.type] : DotProduct(plane.normal, point)) - plane.dist;
}

const ClipNode& NodeOf(const Hull& hull, int number, const char* caller)
{
    // Numbers below the head's are in order: a tree may share branches with the trees before it.
    if (number > hull.lastclipnode)
        Sys_Error("%s: bad node number", caller);
    return hull.clipnodes[number];
}

void EnterLeaf(Trace& trace, int contents)
{
    if (contents == CONTENTS_SOLID) {
        trace.start_solid = true;
        return;
    }
    trace.all_solid = false;
    (contents == CONTENTS_EMPTY ? trace.in_open : trace.in_water) = true;
}

// The part of a segment that lies on its start's side of a plane, given the distances of its ends.
float PartBeforePlane(float start_distance, float end_distance)
{
    const double margin = start_distance < 0 ? DIST_EPSILON : -DIST_EPSILON;
    const double part = (start_distance + margin) / (start_distance - end_distance);
    return part > 0 ? float(std::min(part, 1.0)) : 0; // also for a line that is not finite
}

// Rounding can leave the point of impact inside another brush; it then retreats along the segment.
void StopAt(const HullWalk& walk, const Segment& segment, float part)
{
    while (SV_HullPointContents(walk.hull, walk.hull.firstclipnode, segment.PointAt(part)) == CONTENTS_SOLID) {
        const float earlier = float(part - BACK_OFF_STEP);
        if (earlier < 0) {
            if (walk.report_back_off)
                Con_DevPrintf("backup past 0\n");
            break;
        }
        part = earlier;
    }
    walk.trace.fraction = segment.FractionAt(part);
    walk.trace.end_pos = segment.PointAt(part);
}

bool Descend(const HullWalk& walk, int number, const Segment& segment)
{
    while (number >= 0) {
        const ClipNode& node = NodeOf(walk.hull, number, walk.caller);
        const Plane& plane = walk.hull.planes[node.planenum];
        const float start_distance = PlaneDistance(plane, segment.start);
        const float end_distance = PlaneDistance(plane, segment.end);
        const bool behind = start_distance < 0;
        number = node.children[behind];
        if (behind == (end_distance < 0))
            continue;

        const float part = PartBeforePlane(start_distance, end_distance);
        const float mid_fraction = segment.FractionAt(part);
        const Vector3 mid = segment.PointAt(part);
        if (!Descend(walk, number, {segment.start_fraction, mid_fraction, segment.start, mid}))
            return false;

        const int beyond = node.children[!behind];
        if (SV_HullPointContents(walk.hull, beyond, mid) != CONTENTS_SOLID)
            return Descend(walk, beyond, {mid_fraction, segment.end_fraction, mid, segment.end});

        if (!walk.trace.all_solid) {
            walk.trace.plane.normal = behind ? -plane.normal : plane.normal;
            walk.trace.plane.dist = behind ? -plane.dist : plane.dist;
            StopAt(walk, segment, part);
        }
        return false;
    }
    EnterLeaf(walk.trace, number);
    return true;
}

} // namespace

int SV_HullPointContents(const Hull& hull, int node, const Vector3& point)
{
    while (node >= 0) {
        const ClipNode& clip_node = NodeOf(hull, node, "SV_HullPointContents");
        node = clip_node.children[PlaneDistance(hull.planes[clip_node.planenum], point) < 0];
    }
    return node;
}

bool SV_RecursiveHullCheck(const Hull& hull, int node, float p1f, float p2f, const Vector3& p1, const Vector3& p2,
                           Trace& trace)
{
    return Descend({hull, trace, "SV_RecursiveHullCheck", false}, node, {p1f, p2f, p1, p2});
}

bool K1BSP_RecursiveHullCheck(const Hull& hull, int node, float p1f, float p2f, const Vector3& p1, const Vector3& p2,
                              Trace& trace)
{
    return Descend({hull, trace, "K1BSP_RecursiveHullCheck", true}, node, {p1f, p2f, p1, p2});
}
