/*
 * Sorts entities into a fixed tree of areas, so that a search near a box can skip most of the
 * world. SV_ClearWorld builds the tree from the world's bounds and must run before entities are
 * linked. SV_LinkEdict then takes an entity out of its old list, works out its world box and the
 * leafs it touches, and enters it at one node, as a trigger or as a solid. On request it finally
 * runs the triggers that the entity touches.
 */
#include "server/area_tree.h"

#include "foundation/console.h"
#include "server/callbacks.h"
#include "server/entity_kinds.h"
#include "server/server.h"
#include "server/world.h"

#include <algorithm>

namespace {

constexpr int AREA_DEPTH = 4;
// Depths 0 to 4 need 1 + 2 + 4 + 8 + 16 = 31 nodes, and this gives 32.
constexpr int AREA_NODES = 2 << AREA_DEPTH;

// Items reach 15 units further sideways. This replaces BOX_MARGIN, so they gain nothing in height.
constexpr Vector3 ITEM_REACH = {15, 15, 0};
constexpr Vector3 BOX_MARGIN = {1, 1, 1}; // moves stop just short of a box, and must still touch it

AreaNode sv_areanodes[AREA_NODES];
int sv_numareanodes;

// Takes its slot before it makes its children, so the first call always fills sv_areanodes[0], the
// top of the tree.
AreaNode& SV_CreateAreaNode(int depth, const Box& region)
{
    AreaNode& node = sv_areanodes[sv_numareanodes++];
    node = {};
    ClearLink(node.trigger_edicts);
    ClearLink(node.solid_edicts);
    if (depth == AREA_DEPTH) {
        node.axis = -1;
        return node;
    }

    const Vector3 size = region.maxs - region.mins;
    // Splits the longer horizontal side, y on a tie. Height is never split.
    node.axis = size.x > size.y ? 0 : 1;
    node.dist = 0.5f * (region.mins[node.axis] + region.maxs[node.axis]);
    Box upper = region;
    Box lower = region;
    upper.mins[node.axis] = lower.maxs[node.axis] = node.dist;
    node.children[0] = &SV_CreateAreaNode(depth + 1, upper);
    node.children[1] = &SV_CreateAreaNode(depth + 1, lower);
    return node;
}

AreaNode& NodeHolding(const Box& box)
{
    AreaNode* node = sv_areanodes;
    while (!node->IsLeaf()) {
        // Both tests are strict: with a split at 0, a box starting at 1 goes down to children[0],
        // but one starting at 0 stays at this node.
        if (box.mins[node->axis] > node->dist)
            node = node->children[0];
        else if (box.maxs[node->axis] < node->dist)
            node = node->children[1];
        else
            break;
    }
    return *node;
}

void SetWorldBox(Edict& edict)
{
    EntityFields& fields = edict.fields;
    Box box = {fields.mins, fields.maxs};
    if (IsTurnedBrush(edict)) {
        // A turned model gets a cube that is the same for every angle. Bounds of (-3, -4, 0) and
        // (3, 4, 12) have lengths 5 and 13, so the radius is 13.
        const float radius = std::max(VectorLength(fields.mins), VectorLength(fields.maxs));
        box = {{-radius, -radius, -radius}, {radius, radius, radius}};
    }
    const Vector3& margin = HasFlag(edict, FL_ITEM) ? ITEM_REACH : BOX_MARGIN;
    fields.abs_min = fields.origin + box.mins - margin;
    fields.abs_max = fields.origin + box.maxs + margin;
}

int SidesReached(const Vector3& mins, const Vector3& maxs, const Plane& plane)
{
    if (plane.type >= PLANE_NON_AXIAL)
        return BoxOnPlaneSide(mins, maxs, plane);
    // With the plane at 64, a box from 64 to 96 is in front, one from 32 to 64 is behind, and one
    // from 32 to 96 is on both sides.
    if (plane.dist <= mins.data()[plane.type])
        return SIDE_FRONT;
    return plane.dist >= maxs.data()[plane.type] ? SIDE_BACK : SIDE_BOTH;
}

void SV_FindTouchedLeafs(Edict& edict, const TreeNode* tree)
{
    while (!tree->IsLeaf()) {
        const Node& node = tree->AsNode();
        const int sides = SidesReached(edict.fields.abs_min, edict.fields.abs_max, *node.plane);
        if (sides == SIDE_BOTH)
            SV_FindTouchedLeafs(edict, node.children[0]);
        // When both sides are reached, the recursion has done the front, and the loop goes on with
        // the back.
        tree = node.children[sides != SIDE_FRONT];
    }
    // Leafs beyond MAX_ENT_LEAFS are not recorded.
    if (tree->contents != CONTENTS_SOLID && edict.num_leafs < MAX_ENT_LEAFS)
        edict.leafnums[edict.num_leafs++] = int16_t(Mod_LeafBit(tree->AsLeaf(), *sv.worldmodel));
}

// The entries from `link` to the end of the list; 0 when it is not in this list.
int EntriesFrom(const Link* link, const Link& list)
{
    // Counts from the end backwards: in a list A, B, C, the answer for B is 2.
    int count = 1;
    for (const Link* entry = list.prev; entry != &list; entry = entry->prev, count++) {
        if (entry == link)
            return count;
    }
    return 0;
}

// A touch function may free or relink any trigger. The walk ends when it loses its place, and it does not go round
// again for a trigger that was relinked to the list's end.
void TouchTriggers(Edict& edict, const Link& list)
{
    int remaining = MAX_EDICTS;
    for (Link* link = list.next; link != &list && remaining-- > 0;) {
        Edict& trigger = EdictOfLink(*link);
        // Read before the touch, which may unlink this trigger and clear its links.
        link = link->next;
        if (!WorldBox(trigger).Touches(WorldBox(edict)) || &trigger == &edict || !trigger.fields.touch_func ||
            trigger.fields.solid != SOLID_TRIGGER)
            continue;

        // Counted before the touch: if A of A, B, C moves itself to the end, two entries remain, B
        // and C, and A is not visited again.
        remaining = std::min(remaining, EntriesFrom(link, list));
        SV_Touch(trigger, edict);
        if (link != &list && EntriesFrom(link, list) == 0) {
            Con_Printf("SV_TouchLinks: null link\n");
            return;
        }
    }
}

void SV_TouchLinks(Edict& edict, const AreaNode& node)
{
    TouchTriggers(edict, node.trigger_edicts);
    if (node.IsLeaf())
        return;
    // A trigger below children[0] lies wholly above dist, so a box that does not pass dist cannot
    // touch it. The other side mirrors this.
    if (edict.fields.abs_max[node.axis] > node.dist)
        SV_TouchLinks(edict, *node.children[0]);
    if (edict.fields.abs_min[node.axis] < node.dist)
        SV_TouchLinks(edict, *node.children[1]);
}

} // namespace

const AreaNode& SV_TopAreaNode()
{
    return sv_areanodes[0];
}

void SV_ClearWorld()
{
    sv_numareanodes = 0;
    SV_CreateAreaNode(0, {sv.worldmodel->mins, sv.worldmodel->maxs});
}

void SV_UnlinkEdict(Edict& edict)
{
    // An entity in no list has no prev. Clearing the links below keeps that true, so unlinking
    // twice is harmless.
    if (!edict.area.prev)
        return;
    RemoveLink(edict.area);
    edict.area = {};
}

void SV_LinkEdict(Edict& edict, bool touch_triggers)
{
    SV_UnlinkEdict(edict);
    // The world itself, entity 0, and freed entities are never listed.
    if (&edict == sv.edicts || edict.free)
        return;

    SetWorldBox(edict);
    edict.num_leafs = 0;
    if (edict.fields.model_index)
        SV_FindTouchedLeafs(edict, sv.worldmodel->nodes.data());
    // An entity that is not solid still gets its box and its leafs, but it enters no list and sets
    // off no triggers.
    if (edict.fields.solid == SOLID_NOT)
        return;

    AreaNode& node = NodeHolding(WorldBox(edict));
    InsertLinkBefore(edict.area, edict.fields.solid == SOLID_TRIGGER ? node.trigger_edicts : node.solid_edicts);
    // Comes last, because a touch function may free or relink this very entity.
    if (touch_triggers)
        SV_TouchLinks(edict, SV_TopAreaNode());
}
