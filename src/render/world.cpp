/*
 * Finds the visible faces of the world and passes them on for drawing. R_PrepareWorldTextures must
 * run first for each map. In a frame, R_MarkLeaves stamps the leaves that may be seen, then
 * R_DrawWorld walks the stamped nodes and draws or chains their faces, and R_DrawWaterSurfaces
 * draws the liquids still left on the chains. Leaves and nodes are stamped with r_visframecount,
 * faces with r_framecount.
 */
#include "render/world.h"

#include "client/client.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "models/textures.h"
#include "render/efrags.h"
#include "render/mirror.h"
#include "render/polygons.h"
#include "render/render.h"
#include "render/scene.h"
#include "render/sky.h"
#include "render/surfaces.h"
#include "render/variables.h"
#include "server/server.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view SKY_PREFIX = "sky";
constexpr std::string_view MIRROR_PREFIX = "window02_1";

int r_visframecount; // the stamp of the present set of visible leaves
// Stays -1 when the map has no sky, and IsInSlot then matches no texture.
int skytexturenum = -1;

// Used in place of the textures' own chains while gl_texsort is off.
Surface* skychain;
Surface* waterchain;

// The newest face becomes the head, so pushing A and then B gives B, A. A face has a single link
// and can be on only one chain at a time.
void PushOnChain(Surface*& chain, Surface& surface)
{
    surface.texturechain = std::exchange(chain, &surface);
}

bool IsInSlot(const Texture& texture, int slot)
{
    return slot >= 0 && &texture == cl.worldmodel->textures[slot];
}

bool IsWaterTranslucent()
{
    return r_wateralpha.value < 1;
}

// With the eye at the surface, the near clip plane may already be on its other side.
bool IsEyeNearWater()
{
    const auto faces = r_viewleaf->marksurfaces;
    return gl_nearwater_fix.value != 0 &&
           std::any_of(faces.begin(), faces.end(), [](const Surface* face) { return face->flags & SURF_TURB; });
}

// Stops at the first node already stamped: whoever stamped it went on to the root, so everything
// above it has the stamp too.
void MarkWithAncestors(Leaf& leaf)
{
    for (TreeNode* node = &leaf; node && node->visframe != r_visframecount; node = node->parent)
        node->visframe = r_visframecount;
}

void SubmitSurface(Surface& surface)
{
    Texture* texture = surface.texinfo->texture;
    if (gl_texsort.value != 0) {
        // While a mirror's view is being drawn, the mirror's own faces are left out.
        if (!r_mirror_plane || !IsInSlot(*texture, mirrortexturenum))
            PushOnChain(texture->texturechain, surface);
    } else if (surface.flags & SURF_SKY) {
        PushOnChain(skychain, surface);
    } else if (surface.flags & SURF_TURB) {
        // Liquids wait here even when opaque; R_DrawWaterSurfaces empties this chain.
        PushOnChain(waterchain, surface);
    } else {
        R_DrawSurfaceDirect(surface);
    }
}

void VisitLeaf(const Leaf& leaf)
{
    // Several leaves may list the same face. Stamping it twice does no harm, because only the node
    // that owns the face submits it.
    for (Surface* surface : leaf.marksurfaces)
        surface->visframe = r_framecount;
    R_StoreEfrags(leaf.efrags);
}

// Front to back, so that the leaves in front of a node have stamped its faces by the time it is their turn.
void R_WalkWorldNode(const TreeNode& tree)
{
    if (tree.contents == CONTENTS_SOLID || tree.visframe != r_visframecount || R_CullBox(tree.mins, tree.maxs))
        return;
    if (tree.IsLeaf())
        return VisitLeaf(tree.AsLeaf());

    const Node& node = tree.AsNode();
    // Used as an index: children[0] lies in front of the plane. At a distance of -5 this is true,
    // so children[1], the eye's side, is walked first, then the node's faces, then children[0].
    const bool eye_behind = R_PlaneDistance(r_origin, *node.plane) < 0;
    R_WalkWorldNode(*node.children[eye_behind]);
    for (Surface& surface : node.surfaces) {
        // The wobble can turn a face towards the eye.
        const bool facing = bool(surface.flags & SURF_PLANEBACK) == eye_behind;
        if (surface.visframe == r_framecount && (facing || R_Wobbles(surface.flags)))
            SubmitSurface(surface);
    }
    R_WalkWorldNode(*node.children[!eye_behind]);
}

void DrawOrHoldBack(Texture& texture)
{
    Surface*& chain = texture.texturechain;
    if (!chain)
        return;

    if (IsInSlot(texture, skytexturenum)) {
        R_DrawSkyChain(*std::exchange(chain, nullptr));
    } else if (IsInSlot(texture, mirrortexturenum) && R_MirrorsReflect()) {
        // The mirror's chain is not emptied here, unlike that of the sky.
        R_MarkMirror(*chain);
    } else if (!(chain->flags & SURF_TURB) || !IsWaterTranslucent()) {
        R_DrawSurfaceChain(chain);
    }
}

void R_DrawTextureChains()
{
    if (gl_texsort.value == 0) {
        GL_DisableMultitexture();
        if (skychain)
            R_DrawSkyChain(*std::exchange(skychain, nullptr));
        // Ordinary faces were already drawn during the walk, and waterchain waits for
        // R_DrawWaterSurfaces.
        return;
    }
    for (Texture* texture : cl.worldmodel->textures) {
        if (texture)
            DrawOrHoldBack(*texture);
    }
    DrawOrHoldBack(r_notexture);
}

void DrawWaterChain(Surface*& chain)
{
    for (const Surface* face = std::exchange(chain, nullptr); face; face = face->texturechain) {
        GL_Bind(face->texinfo->texture->gl_texturenum);
        R_DrawTurbulentPolys(*face);
    }
}

void DrawHeldBackWater()
{
    // The faces are in world coordinates, so the matrix of whatever was drawn last must not apply.
    glLoadMatrixf(r_world_matrix.data());
    DrawWaterChain(waterchain);
    for (Texture* texture : cl.worldmodel->textures) {
        // Other chains may still be filled, such as a mirror's, and must not be drawn as liquid.
        if (texture && texture->texturechain && (texture->texturechain->flags & SURF_TURB))
            DrawWaterChain(texture->texturechain);
    }
}

} // namespace

void R_PrepareWorldTextures()
{
    skytexturenum = mirrortexturenum = -1;
    skychain = waterchain = r_notexture.texturechain = nullptr;
    for (int slot = 0; slot < std::ssize(cl.worldmodel->textures); slot++) {
        Texture* texture = cl.worldmodel->textures[slot];
        if (!texture)
            continue;
        const std::string_view name = texture->name;
        // If several names match, the last slot wins.
        if (name.starts_with(SKY_PREFIX))
            skytexturenum = slot;
        if (name.starts_with(MIRROR_PREFIX))
            mirrortexturenum = slot;
        texture->texturechain = nullptr;
    }
}

void R_MarkLeaves()
{
    const bool see_all = r_novis.value != 0;
    const bool near_water = IsEyeNearWater();
    // In the same leaf the old stamps still hold. Near water the row depends on the exact eye
    // position, so it is made anew each time. A mirror's view keeps the stamps of the main view.
    if (r_mirror_plane || (r_oldviewleaf == r_viewleaf && !see_all && !near_water))
        return;

    // Raising the count voids all older stamps at once, without a pass to clear them.
    r_visframecount++;
    const Model& world = *cl.worldmodel;
    const VisRow& row = near_water ? SV_GatherPVS(r_origin, world) : Mod_LeafPVS(*r_viewleaf, world);
    for (int bit = 0; bit < world.numleafs; bit++) {
        // Bit 0 stands for leaf 1, so bit 6 marks leafs[7]; leaf 0 has no bit.
        if (see_all || Mod_RowHasBit(row, bit))
            MarkWithAncestors(world.leafs[bit + 1]);
    }
}

void R_DrawWorld()
{
    // Must precede the walk, which itself draws faces when gl_texsort is off.
    R_BeginBrushModel(0);
    R_WalkWorldNode(cl.worldmodel->nodes[0]);
    R_DrawTextureChains();
    R_EndBrushModel(cl.worldmodel->surfaces);
}

void R_DrawWaterSurfaces()
{
    if (IsWaterTranslucent()) {
        const GLEnabled blending(GL_BLEND);
        const GLColor color(1, 1, 1, r_wateralpha.value);
        const GLModulated modulated;
        DrawHeldBackWater();
    } else if (gl_texsort.value == 0) {
        DrawHeldBackWater();
    }
}
