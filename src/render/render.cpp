/*
 * Draws a whole 3-D view and holds the setup it depends on. R_RenderView clears the buffers, runs
 * the scene, and then adds the weapon, the water, the mirror and, unless the 2-D pass does it, the
 * view blend. R_NewMap must have prepared the current world first, because R_RenderView stops with
 * an error otherwise. The timerefresh command calls R_RenderView in a loop to measure its speed.
 */
#include "render/render.h"

#include "client/chase.h"
#include "client/client.h"
#include "client/view.h"
#include "client/view_color.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "platform/gamma.h"
#include "platform/video.h"
#include "render/alias_models.h"
#include "render/lightmaps.h"
#include "render/lights.h"
#include "render/mirror.h"
#include "render/particle_pool.h"
#include "render/scene.h"
#include "render/skins.h"
#include "render/variables.h"
#include "render/world.h"
#include "sys/clock.h"

#include <optional>

namespace {

constexpr float WEAPON_DEPTH_SHARE = 0.3f; // keeps the weapon out of walls

// The world that R_NewMap last prepared. It differs from cl.worldmodel once another map is loaded
// and until R_NewMap runs for that one.
const Model* prepared_world;
unsigned ztrick_frame;

bool HasWorld()
{
    return cl.worldmodel && cl.worldmodel == prepared_world;
}

void R_ClearBuffers()
{
    const GLbitfield color = gl_clear.value != 0 ? GL_COLOR_BUFFER_BIT : 0;
    if (R_MirrorsReflect()) {
        glClear(GL_DEPTH_BUFFER_BIT | color);
        R_SetDepthRange(DEPTH_BEFORE_MIRROR, GL_LEQUAL);
    } else if (gl_ztrick.value != 0) {
        // Frames take turns with the two halves of the range, so that each lies wholly in front of the last.
        if (color)
            glClear(color);
        // The depth buffer is not cleared here. An odd frame writes depths below 0.5, which pass
        // GL_LEQUAL against the 0.5 to 1 left by the frame before. An even frame writes 0.5 and
        // above, which pass GL_GEQUAL against those.
        if (++ztrick_frame % 2)
            R_SetDepthRange({0, 0.49999f}, GL_LEQUAL);
        else
            R_SetDepthRange({1, 0.5f}, GL_GEQUAL);
    } else {
        // R_ApplyContrast would brighten a pixel that nothing covers again and again.
        const bool brightening = vid_hwgamma_allowed && !vid_hwgamma && v_contrast.value > 1;
        glClear(GL_DEPTH_BUFFER_BIT | (brightening ? GL_COLOR_BUFFER_BIT : color));
        R_SetDepthRange({0, 1}, GL_LEQUAL);
    }
}

bool IsWeaponShown()
{
    if (r_drawviewmodel.value == 0 || r_drawentities.value == 0 || chase_active.value != 0)
        return false;
    if ((cl.items & IT_INVISIBILITY) && r_ringalpha.value == 1)
        return false;
    return cl.stats[STAT_HEALTH] > 0 && cl.viewent.model && cl.viewent.model->type == MOD_ALIAS;
}

void R_DrawViewModel()
{
    if (!IsWeaponShown())
        return;
    // Squeezes the weapon into the nearest 30 percent of the present range. This holds for a
    // reversed range too: 0 to 1 gives 0 to 0.3, and 1 to 0.5 gives 1 to 0.85. The full range is
    // set again afterwards for what is drawn next.
    glDepthRange(gl_depthmin, gl_depthmin + WEAPON_DEPTH_SHARE * (gl_depthmax - gl_depthmin));
    R_DrawAliasModel(cl.viewent);
    glDepthRange(gl_depthmin, gl_depthmax);
}

double FinishedTime()
{
    // GL queues its commands, so the clock is read only after all of them have been carried out.
    glFinish();
    return Sys_Seconds();
}

void R_TimeRefresh_f()
{
    constexpr int FRAMES = 128;
    if (cls.state != CLIENT_CONNECTED || !HasWorld())
        return;

    // Being optional, it can be ended by reset before the print and VID_EndRendering, not at the
    // end of the function.
    std::optional<GLFrontBuffer> front;
    if (gl_frontbuffer)
        front.emplace();
    const double start = FinishedTime();
    for (int frame = 0; frame < FRAMES; frame++) {
        // One full turn in 128 steps of 2.8125 degrees.
        r_refdef.viewangles[YAW] = frame * 360.0f / FRAMES;
        R_RenderView();
    }
    const double seconds = FinishedTime() - start;
    front.reset();

    Con_Printf("%f seconds (%f fps)\n", seconds, FRAMES / seconds);
    VID_EndRendering();
}

void R_Envmap_f()
{
    Con_Printf("Envmap command not supported\n");
}

} // namespace

void R_Init()
{
    Cmd_AddCommand("timerefresh", R_TimeRefresh_f);
    Cmd_AddCommand("envmap", R_Envmap_f);
    Cmd_AddCommand("pointfile", R_Pointfile_f);
    R_RegisterVariables();

    R_InitBubble();
    R_InitParticles();
    R_InitParticleTexture();
    R_InitPlayerSkins();
}

void R_NewMap()
{
    prepared_world = cl.worldmodel;
    // Points into the map before. R_SetupFrame copies it to r_oldviewleaf, so the first scene of
    // the new map starts with a null old leaf.
    r_viewleaf = nullptr;
    for (Leaf& leaf : cl.worldmodel->leafs)
        leaf.efrags = nullptr;

    R_ResetLightStyles();
    R_ClearParticles();
    R_BuildLightmaps();
    R_PrepareWorldTextures();
}

void R_RenderView()
{
    if (r_norefresh.value != 0)
        return;
    if (!HasWorld())
        Sys_Error("R_RenderView: NULL worldmodel");

    // Read once, so that the start and the end of the measurement agree.
    const bool timed = r_speeds.value != 0;
    const double start = timed ? FinishedTime() : 0;
    // A plane left from the last view would make R_SetupGLView flip the main scene.
    r_mirror_plane = nullptr;
    if (gl_finish.value != 0)
        glFinish();

    R_ClearBuffers();
    R_RenderScene();
    R_DrawViewModel();
    R_DrawWaterSurfaces();
    R_DrawMirror();
    if (!R_BlendsIn2D())
        R_PolyBlend();

    if (timed)
        Con_Printf("%3i ms  %4i wpoly %4i epoly\n", FloatToInt((FinishedTime() - start) * 1000), r_brush_polys,
                   r_alias_polys);
}
