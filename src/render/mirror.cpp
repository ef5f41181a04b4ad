/*
 * Draws a mirror by rendering the scene a second time from the reflected eye and then blending the
 * glass over it. R_MarkMirror stores the plane during the world pass, and R_DrawMirror does
 * nothing without one. ReflectedView changes the global view for as long as it lives, so the
 * reflection is finished and the real eye is back before the glass is drawn.
 */
#include "render/mirror.h"

#include "client/client.h"
#include "client/view.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "render/render.h"
#include "render/surfaces.h"
#include "render/variables.h"
#include "render/world.h"

#include <algorithm>

const Plane* r_mirror_plane;
int mirrortexturenum = -1;

namespace {

constexpr DepthRange DEPTH_BEHIND_MIRROR = {0.5f, 1};

// Moves the eye behind the glass and makes the player visible. The real eye must come back: sound listens from it,
// and a paused game keeps it for the next frame.
class ReflectedView {
public:
    ReflectedView()
    {
        const Vector3& normal = r_mirror_plane->normal;
        // Turns round the part of the view that runs along the normal. A forward of (0.6, 0, 0.8)
        // with normal (1, 0, 0) becomes (-0.6, 0, 0.8).
        const Vector3 forward = vpn - normal * (2 * DotProduct(vpn, normal));
        const auto degrees = [](double radians) { return float(radians * 180 / PI); };

        // An eye 30 units in front of the plane moves by 60, to 30 units behind it.
        r_refdef.vieworg -= normal * (2 * R_PlaneDistance(r_refdef.vieworg, *r_mirror_plane));
        // Rounding can push z just past 1, where asin has no result; hence the clamp.
        r_refdef.viewangles = {-degrees(std::asin(std::clamp(forward.z, -1.0f, 1.0f))),
                               degrees(std::atan2(forward.y, forward.x)), -r_refdef.viewangles[ROLL]};
        CL_AddVisibleEntity(CL_ViewEntity());
    }

    ~ReflectedView()
    {
        cl_numvisedicts = real_entities_;
        r_refdef = real_view_;
        r_viewleaf = real_leaf_;
        // Comes last so that it works from the restored view.
        R_PlaceEye();
    }

private:
    // Members are initialised before the constructor's body runs, so these copies hold the real
    // view. Assigned in the body after the changes, they would keep the reflected one.
    const RefDef real_view_ = r_refdef;
    Leaf* const real_leaf_ = r_viewleaf;
    const int real_entities_ = cl_numvisedicts;
};

void DrawReflection()
{
    const ReflectedView view;
    R_SetDepthRange(DEPTH_BEHIND_MIRROR, GL_LEQUAL);
    R_RenderScene();
    R_DrawWaterSurfaces();
}

void DrawGlass(const GLMatrix& world_matrix)
{
    // The near half of the depth range puts the glass in front of everything in the reflection,
    // which was drawn between 0.5 and 1.
    R_SetDepthRange(DEPTH_BEFORE_MIRROR, GL_LEQUAL);
    glMatrixMode(GL_PROJECTION);
    // This multiplies whichever matrix is current, so the projection has to be selected first.
    R_FlipForMirror();
    glCullFace(GL_FRONT);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(world_matrix.data());

    const GLEnabled blending(GL_BLEND);
    const GLModulated modulated;
    const GLColor color(1, 1, 1, r_mirroralpha.value);
    R_DrawSurfaceChain(cl.worldmodel->textures[mirrortexturenum]->texturechain);
}

} // namespace

void R_MarkMirror(const Surface& surface)
{
    if (!r_mirror_plane)
        r_mirror_plane = surface.plane;
}

bool R_MirrorsReflect()
{
    return r_mirroralpha.value < 1;
}

void R_FlipForMirror()
{
    // A mirror whose normal has any vertical part is flipped top to bottom, an upright one left to
    // right.
    if (r_mirror_plane->normal.z != 0)
        glScalef(1, -1, 1);
    else
        glScalef(-1, 1, 1);
}

void R_DrawMirror()
{
    if (!r_mirror_plane)
        return;
    // Copied first because the reflected scene sets up a world matrix of its own, and the glass
    // belongs to the real view.
    const GLMatrix r_base_world_matrix = r_world_matrix;
    DrawReflection();
    DrawGlass(r_base_world_matrix);
}
