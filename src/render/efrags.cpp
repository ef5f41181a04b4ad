/*
 * Links an entity's box into the non-solid world leaves it touches, through fragments that sit in
 * two lists at once: the leaf's, by leafnext, and the entity's, by entnext. R_AddEfrags walks the
 * tree and takes fragments from cl.free_efrags; R_RemoveEfrags takes them out of both lists and
 * gives them back. An entity must have no fragments when it is added, because the new list starts
 * at entity.efrag and would replace the old one.
 */
#include "render/efrags.h"

#include "client/client.h"
#include "foundation/console.h"
#include "models/model.h"
#include "render/scene.h"

#include <utility>

namespace {

// An entity on its way down the tree.
struct Linking {
    Entity& entity;
    Vector3 mins, maxs;
    Efrag** lastlink;
};

int SidesReached(const Linking& linking, const Plane& plane)
{
    if (plane.type >= PLANE_NON_AXIAL)
        return BoxOnPlaneSide(linking.mins, linking.maxs, plane);
    // On an axial plane the type is the index of the axis, so one coordinate decides. A box from 0
    // to 16 is in front of a plane at 0, behind one at 16 and on both sides of one at 8.
    if (plane.dist <= linking.mins[plane.type])
        return SIDE_FRONT;
    return plane.dist >= linking.maxs[plane.type] ? SIDE_BACK : SIDE_BOTH;
}

void LinkIntoLeaf(Linking& linking, Leaf& leaf)
{
    Efrag* fragment = cl.free_efrags;
    // With the pool empty this leaf is skipped but the walk goes on, so the entity may end up
    // linked into only some of its leaves.
    if (!fragment)
        return Con_Printf("Too many efrags!\n");
    cl.free_efrags = fragment->entnext;

    *fragment = {.leaf = &leaf, .leafnext = leaf.efrags, .entity = &linking.entity, .entnext = nullptr};
    leaf.efrags = fragment;
    *std::exchange(linking.lastlink, &fragment->entnext) = fragment;
}

void R_SplitEntityOnNode(Linking& linking, TreeNode& tree)
{
    if (tree.contents == CONTENTS_SOLID)
        return;

    const int sides = tree.IsLeaf() ? 0 : SidesReached(linking, *tree.AsNode().plane);
    // The first node that splits the box, or the single leaf it fits into. It stays null when the
    // box lies wholly in solid.
    if (!linking.entity.topnode && (tree.IsLeaf() || sides == SIDE_BOTH))
        linking.entity.topnode = &tree;

    if (tree.IsLeaf())
        LinkIntoLeaf(linking, tree.AsLeaf());
    if (sides & SIDE_FRONT)
        R_SplitEntityOnNode(linking, *tree.AsNode().children[0]);
    if (sides & SIDE_BACK)
        R_SplitEntityOnNode(linking, *tree.AsNode().children[1]);
}

void UnlinkFromLeaf(const Efrag& fragment)
{
    Efrag** link = &fragment.leaf->efrags;
    while (*link && *link != &fragment)
        link = &(*link)->leafnext;
    if (*link)
        *link = fragment.leafnext;
}

} // namespace

void R_AddEfrags(Entity& entity)
{
    if (!entity.model || !cl.worldmodel)
        return;
    Linking linking = {entity, entity.origin + entity.model->mins, entity.origin + entity.model->maxs, &entity.efrag};
    entity.topnode = nullptr;
    R_SplitEntityOnNode(linking, cl.worldmodel->nodes[0]);
}

void R_RemoveEfrags(Entity& entity)
{
    while (Efrag* fragment = entity.efrag) {
        UnlinkFromLeaf(*fragment);
        // entnext must be read here, before the next step reuses it for the free list.
        entity.efrag = fragment->entnext;
        fragment->entnext = std::exchange(cl.free_efrags, fragment);
    }
}

void R_StoreEfrags(const Efrag* head)
{
    for (const Efrag* fragment = head; fragment; fragment = fragment->leafnext) {
        Entity& entity = *fragment->entity;
        // The stamp is set only on success, so an entity that was not added is tried again from
        // its next leaf.
        if (entity.visframe != r_framecount && CL_AddVisibleEntity(entity))
            entity.visframe = r_framecount;
    }
}
