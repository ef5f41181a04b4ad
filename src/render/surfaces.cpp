/*
 * Draws brush faces in one of two ways. R_DrawBrushSurface draws only the texture, queues the
 * lightmap and flags the glow, and R_EndBrushModel later blends both over all the faces.
 * R_DrawSurfaceDirect finishes a face on the spot. Both pick textures by the flag that
 * R_BeginBrushModel sets, so that call comes first.
 */
#include "render/surfaces.h"

#include "client/client.h"
#include "foundation/system.h"
#include "host/host.h"
#include "models/brush.h"
#include "models/gl_scopes.h"
#include "models/textures.h"
#include "render/lightmap_texels.h"
#include "render/lightmaps.h"
#include "render/polygons.h"
#include "render/scene.h"
#include "render/sky.h"
#include "render/variables.h"

#include <utility>

namespace {

constexpr int MAX_ANIMATION_LINKS = 100;

bool show_alternates;

const Texture& CurrentTexture(const Surface& surface)
{
    return R_TextureAnimation(*surface.texinfo->texture, show_alternates);
}

void DrawGlow(const Surface& surface)
{
    const int mask = CurrentTexture(surface).fullbright_texnum;
    // A mask of -1 means that the texture has no glowing texels.
    if (mask == -1)
        return;
    GL_DisableMultitexture();
    const GLEnabled blending(GL_BLEND);
    GL_Bind(mask);
    R_DrawGLPoly(*surface.polys, PolyLayers::Base);
}

void GL_DrawFullbrights(std::span<Surface> surfaces)
{
    if (r_fullbright.value != 0 || mtexenabled)
        return;
    for (Surface& surface : surfaces) {
        // Reading the flag also clears it, so a face glows again only after it has been drawn
        // again.
        if (std::exchange(surface.fullbright_draw, false))
            DrawGlow(surface);
    }
}

void DrawLitInOnePass(const Surface& surface)
{
    GL_SelectTexture(TextureUnit::Base);
    GL_Bind(CurrentTexture(surface).gl_texturenum);
    GL_SetTextureEnvironment(GL_REPLACE);

    // From here on the calls are meant for the second unit; the base texture had to be set up
    // before.
    GL_EnableMultitexture();
    R_BindLightmap(surface.lightmaptexturenum);
    // The lightmap holds darkness here: a texel of 0.8 under a darkness of 0.25 comes out as 0.6.
    GL_SetTextureEnvironment(GL_BLEND);
    R_DrawGLPoly(*surface.polys, PolyLayers::Both);
}

void DrawLitInTwoPasses(const Surface& surface)
{
    GL_DisableMultitexture();
    GL_Bind(CurrentTexture(surface).gl_texturenum);
    R_DrawGLPoly(*surface.polys, PolyLayers::Base);

    const GLBlendFunction function = R_LightmapBlendFunction();
    // Lasts to the end of the function, so the first pass stays opaque and only the lightmap is
    // blended over it.
    const GLEnabled blending(GL_BLEND);
    R_BindLightmap(surface.lightmaptexturenum);
    R_DrawGLPoly(*surface.polys, PolyLayers::Lightmap);
}

} // namespace

const Texture& R_TextureAnimation(const Texture& base, bool alternate)
{
    // A texture without alternates shows its normal animation in either state.
    const Texture* texture = alternate && base.alternate_anims ? base.alternate_anims : &base;
    if (texture->anim_total == 0)
        return *texture;

    const int step = R_AnimationStep(cl.time * ANIMATION_STEPS_PER_SECOND, texture->anim_total);
    // Each texture covers the steps from anim_min up to, but not including, anim_max. With ranges
    // 0-2 and 2-4, step 3 follows one link. The count stops a ring in which no range holds the
    // step.
    for (int links = 1; step < texture->anim_min || step >= texture->anim_max; links++) {
        texture = texture->anim_next;
        if (!texture)
            Sys_Error("R_TextureAnimation: broken cycle");
        if (links > MAX_ANIMATION_LINKS)
            Sys_Error("R_TextureAnimation: infinite cycle");
    }
    return *texture;
}

void R_BeginBrushModel(int frame)
{
    show_alternates = frame != 0;
    GL_ForceNextBind();
    glColor3f(1, 1, 1);
    R_ClearLightmapQueues();
}

void R_EndBrushModel(std::span<Surface> surfaces)
{
    // The lightmaps come first, or they would darken the glow as well.
    R_BlendLightmaps();
    if (gl_fullbright.value != 0)
        GL_DrawFullbrights(surfaces);
}

void R_DrawBrushSurface(Surface& surface)
{
    r_brush_polys++;
    if (surface.flags & SURF_SKY)
        return R_DrawBothSkyLayers(surface, cl.time);

    GL_Bind(CurrentTexture(surface).gl_texturenum);
    // Sky and liquid faces return early, so they get neither a lightmap nor a glow.
    if (surface.flags & SURF_TURB)
        return R_DrawTurbulentPolys(surface);

    R_DrawGLPoly(*surface.polys, PolyLayers::Base);
    if (gl_fullbright.value != 0)
        surface.fullbright_draw = true;
    R_QueueLightmap(surface);
    if (r_fullbright.value == 0)
        R_UpdateSurfaceLightmap(surface);
}

void R_DrawSurfaceChain(Surface*& chain)
{
    // The head is emptied before the first draw, while the links inside the faces stay and lead
    // the loop.
    for (Surface* surface = std::exchange(chain, nullptr); surface; surface = surface->texturechain)
        R_DrawBrushSurface(*surface);
}

void R_DrawSurfaceDirect(Surface& surface)
{
    if (surface.flags & SURF_SKY)
        return R_DrawBothSkyLayers(surface, realtime);
    if (surface.flags & SURF_TURB) {
        GL_DisableMultitexture();
        GL_Bind(surface.texinfo->texture->gl_texturenum);
        return R_DrawTurbulentPolys(surface);
    }

    r_brush_polys++;
    R_UpdateSurfaceLightmap(surface);

    // The second unit's GL_BLEND can only take darkness away from the colour; other encodings need the blender.
    if (gl_multitexture && R_LightmapEncoding() == LightmapEncoding::Darkness)
        DrawLitInOnePass(surface);
    else
        DrawLitInTwoPasses(surface);

    // Comes last, so that the lightmap does not darken it.
    if (gl_fullbright.value != 0)
        DrawGlow(surface);
}
