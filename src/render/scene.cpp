/*
 * Draws one scene from the eye in r_refdef. R_RenderScene places the eye, then builds the frustum
 * and the GL matrices from it, and only then draws the world, entities, light blobs and particles.
 * Each of these steps reads what the one before has stored in the globals, so their order matters.
 * The culling tests answer for the scene that was set up last. The depth range is not chosen here:
 * callers set it through R_SetDepthRange beforehand.
 */
#include "render/scene.h"

#include "client/client.h"
#include "client/view.h"
#include "client/view_color.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "models/textures.h"
#include "platform/video.h"
#include "render/alias_models.h"
#include "render/lights.h"
#include "render/mirror.h"
#include "render/particle_pool.h"
#include "render/render.h"
#include "render/sprites.h"
#include "render/variables.h"
#include "render/world.h"
#include "sound/sound.h"
#include "ui/screen.h"

#include <algorithm>

Vector3 r_origin;
Vector3 vpn, vright, vup;

int r_framecount;
Leaf* r_viewleaf;
Leaf* r_oldviewleaf;
GLMatrix r_world_matrix;
float gl_depthmin, gl_depthmax;
int r_brush_polys, r_alias_polys;

namespace {

constexpr double NEAR_CLIP = 4;
constexpr int MIN_FAR_CLIP = 4096;

std::array<Plane, 4> r_frustum;

void R_SetupFrame()
{
    if (cl.maxclients > 1 && r_fullbright.value != 0)
        Cvar_Set(r_fullbright, "0"); // it would show who hides in the dark

    R_AnimateLightStyles();
    // Raised before anything is drawn, so that stamps from the scene before no longer match.
    r_framecount++;
    // Must come before the leaf lookup, which needs r_origin.
    R_PlaceEye();

    r_oldviewleaf = r_viewleaf;
    r_viewleaf = &Mod_PointInLeaf(r_origin, cl.worldmodel);
    V_SetContentsColor(r_viewleaf->contents);
    V_CalcBlend();

    // Starts again with each scene, so after several scenes the counts are those of the last.
    r_brush_polys = r_alias_polys = 0;
}

// Expects perpendicular unit vectors: 0 degrees gives forward, 90 gives side, and the result is
// again of unit length.
Vector3 R_TurnVector(const Vector3& forward, const Vector3& side, float degrees)
{
    const double angle = DegreesToRadians(degrees);
    return forward * float(std::cos(angle)) + side * float(std::sin(angle));
}

// Bit 0 stands for a negative x, bit 1 for y and bit 2 for z: a normal of (-0.5, 0.5, -0.7) gives
// 5.
uint8_t R_PlaneSignBits(const Vector3& normal)
{
    return (normal.x < 0) | (normal.y < 0) << 1 | (normal.z < 0) << 2;
}

Plane FrustumPlane(const Vector3& side, float degrees)
{
    const Vector3 normal = R_TurnVector(vpn, side, degrees);
    // The distance is that of the eye along the normal, so the plane passes through the eye.
    return {normal, DotProduct(r_origin, normal), PLANE_NON_AXIAL, R_PlaneSignBits(normal)};
}

void R_SetFrustum()
{
    // The normals point into the view. A fov_x of 90 puts them 45 degrees to either side of vpn,
    // and a narrower one of 60 turns them out to 60 degrees. There is no near or far plane, so
    // distance alone culls nothing.
    const float across = 90 - r_refdef.fov_x / 2, upward = 90 - r_refdef.fov_y / 2;
    r_frustum = {FrustumPlane(vright, -across), FrustumPlane(vright, across), FrustumPlane(vup, upward),
                 FrustumPlane(vup, -upward)};
}

// A pixel larger on every side, so that rounding leaves no gap between the view and its border.
void SetViewport()
{
    const auto& view = r_refdef.vrect;
    const auto across = [](int x) { return int(int64_t(x) * scr_glwidth / vid.width); };
    // GL counts y from the bottom and the view rectangle from the top, hence the subtraction. The
    // product is taken in 64 bits so that it cannot overflow.
    const auto upward = [](int y) { return int(int64_t(vid.height - y) * scr_glheight / vid.height); };

    const int left = std::max(across(view.x) - 1, 0);
    const int right = std::min(across(view.x + view.width) + 1, scr_glwidth);
    const int bottom = std::max(upward(view.y + view.height) - 1, 0);
    const int top = std::min(upward(view.y) + 1, scr_glheight);
    glViewport(scr_glx + left, scr_gly + bottom, right - left, top - bottom);
}

void R_SetPerspective()
{
    // A fov_y of 90 gives 4 * tan(45), which is 4, and a view of 640 by 480 then has an xmax of
    // 5.33. Since fov_x is not used here, it must fit fov_y and the view's shape, or R_SetFrustum
    // would cull by other edges than those drawn.
    const double ymax = NEAR_CLIP * std::tan(DegreesToRadians(r_refdef.fov_y) / 2);
    const double xmax = ymax * r_refdef.vrect.width / r_refdef.vrect.height;
    glFrustum(-xmax, xmax, -ymax, ymax, NEAR_CLIP, std::max(FloatToInt(r_farclip.value), MIN_FAR_CLIP));
}

void R_SetupGLView()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    SetViewport();
    R_SetPerspective();
    if (r_mirror_plane)
        R_FlipForMirror();
    // The mirror flip reverses the winding of the polygons, so the other side has to be culled.
    glCullFace(r_mirror_plane ? GL_BACK : GL_FRONT);

    // GL applies the last call to a vertex first: the eye moves to the origin, then yaw, pitch and
    // roll are taken out, and last the axes are turned to GL's.
    R_LoadEyeAxes();
    glRotatef(-r_refdef.viewangles[ROLL], 1, 0, 0);
    glRotatef(-r_refdef.viewangles[PITCH], 0, 1, 0);
    glRotatef(-r_refdef.viewangles[YAW], 0, 0, 1);
    glTranslatef(-r_origin.x, -r_origin.y, -r_origin.z);
    // Saved before any entity multiplies its own placement into the matrix.
    glGetFloatv(GL_MODELVIEW_MATRIX, r_world_matrix.data());

    if (gl_cull.value != 0)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_DEPTH_TEST);
}

void R_DrawVisibleEntities()
{
    if (r_drawentities.value == 0)
        return;

    const std::span entities(cl_visedicts, cl_numvisedicts);
    const auto is = [](const Entity* entity, ModelType type) { return entity->model && entity->model->type == type; };
    for (Entity* entity : entities) {
        if (is(entity, MOD_BRUSH)) {
            // A lift may lie flush with the floor. The offset points the wrong way while the depth test is reversed.
            const GLEnabled offset(GL_POLYGON_OFFSET_FILL, gl_ztrick.value == 0);
            R_DrawBrushModel(*entity);
        } else if (is(entity, MOD_ALIAS)) {
            R_DrawAliasModel(*entity);
        }
    }
    // Sprites wait for a second pass, so they come after every brush and alias model, whatever
    // their place in the list.
    for (const Entity* entity : entities) {
        if (is(entity, MOD_SPRITE))
            R_DrawSpriteModel(*entity);
    }
}

} // namespace

void R_RenderScene()
{
    R_SetupFrame();
    R_SetFrustum();
    R_SetupGLView();
    R_MarkLeaves();

    // Drawing the world adds static entities to the list. Without the old count, a second scene
    // would list them again on top of the first scene's.
    const int listed_by_client = cl_numvisedicts;
    R_DrawWorld();
    S_ExtraUpdate();
    R_DrawVisibleEntities();
    cl_numvisedicts = listed_by_client; // each scene finds its own static entities

    GL_DisableMultitexture();
    R_RenderLightBlobs();
    R_DrawParticles();
}

void R_PlaceEye()
{
    const Axes axes = AnglesToVectors(r_refdef.viewangles);
    r_origin = r_refdef.vieworg;
    vpn = axes.forward;
    vright = axes.right;
    vup = axes.up;
}

void R_LoadEyeAxes()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL looks along -z with y up. The two turns together send the world's x to -z, its y to -x
    // and its z to y.
    glRotatef(-90, 1, 0, 0);
    glRotatef(90, 0, 0, 1);
}

void R_SetDepthRange(DepthRange range, unsigned depth_function)
{
    // Kept so that a caller can narrow the range for a while and then restore it. The minimum may
    // be greater than the maximum when the depth test is reversed.
    gl_depthmin = range.min;
    gl_depthmax = range.max;
    glDepthRange(range.min, range.max);
    glDepthFunc(depth_function);
}

bool R_CullBox(const Vector3& mins, const Vector3& maxs)
{
    // One plane must have the whole box behind it. A box near a corner of the frustum can be
    // outside without that, so false does not prove that it is visible.
    return std::any_of(r_frustum.begin(), r_frustum.end(),
                       [&](const Plane& plane) { return BoxOnPlaneSide(mins, maxs, plane) == SIDE_BACK; });
}

bool R_CullSphere(const Vector3& centre, float radius)
{
    return std::any_of(r_frustum.begin(), r_frustum.end(),
                       [&](const Plane& plane) { return R_PlaneDistance(centre, plane) <= -radius; });
}

void R_RotateForEntity(const Vector3& origin, const Vector3& angles)
{
    // A vertex is rolled first, then pitched, then yawed, and moved to the origin point last.
    glTranslatef(origin.x, origin.y, origin.z);
    glRotatef(angles[YAW], 0, 0, 1);
    glRotatef(-angles[PITCH], 0, 1, 0);
    glRotatef(angles[ROLL], 1, 0, 0);
}
