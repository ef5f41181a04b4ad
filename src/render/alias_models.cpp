/*
 * Draws an animated mesh by walking its command list once for the body and, if wanted, once more
 * for the shadow. R_DrawAliasModel culls, gets the light, lets R_AliasSetupFrame choose two poses
 * and the blend between them, and sets the entity's matrix, under which both passes run. DrawMesh
 * hands each vertex, in both poses, to a callback that places it. The memory of past poses lives
 * in the entity, and drawing a culled entity leaves it alone.
 */
#include "render/alias_models.h"

#include "client/client.h"
#include "foundation/console.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "models/textures.h"
#include "render/alias_lighting.h"
#include "render/lights.h"
#include "render/scene.h"
#include "render/skins.h"
#include "render/variables.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr float SINGLE_FRAME_INTERVAL = 0.1f; // game logic changes frames ten times a second
constexpr float SHADOW_OPACITY = 0.5f;
constexpr float SHADOW_LIFT = 1; // above the floor

// All that is left of an invisible player; enlarged, so that it can be noticed at all.
constexpr std::string_view EYES_MODEL = "progs/eyes.mdl";
constexpr float EYES_SCALE = 2;
constexpr float EYES_DROP = 30;

// A vertex between two poses, as the command list hands it out.
struct MeshVertex {
    float s, t;
    TriVertex from, to;

    Vector3 Position(float blend) const { return VectorLerp(Unpacked(from), Unpacked(to), blend); }

    float Shade(const ShadeRow& row, float blend) const
    {
        return row[from.lightnormalindex] + (row[to.lightnormalindex] - row[from.lightnormalindex]) * blend;
    }

    static Vector3 Unpacked(const TriVertex& vertex)
    {
        return {float(vertex.v[0]), float(vertex.v[1]), float(vertex.v[2])};
    }
};

// The list is a run of counts, each followed by two coordinates per vertex; a count of zero ends
// it. A positive count is a strip, a negative one a fan: -5 means a fan of five vertices, with ten
// commands to step over. Both poses store their vertices in the order of the list, so the two
// pointers advance along with it. `send` runs inside the primitive and may only make the calls
// that OpenGL allows there.
template <typename SendVertex>
void DrawMesh(const AliasHeader& header, const PoseBlend& poses, SendVertex send)
{
    const TriVertex* from = header.Pose(poses.from).data();
    const TriVertex* to = header.Pose(poses.to).data();
    const AliasCommand* command = header.Commands();
    while (const int count = command++->count) {
        const GLPrimitive primitive(count > 0 ? GL_TRIANGLE_STRIP : GL_TRIANGLE_FAN);
        for (int left = std::abs(count); left > 0; left--, command += 2)
            send(MeshVertex{command[0].coordinate, command[1].coordinate, *from++, *to++});
    }
}

// The box belongs to the unturned model, so a turned one is tested by a sphere around its origin.
bool R_CullAliasModel(const Entity& entity)
{
    const Model& model = *entity.model;
    if (entity.angles != Vector3{})
        return R_CullSphere(entity.origin, model.radius);
    return R_CullBox(entity.origin + model.mins, entity.origin + model.maxs);
}

AliasFrameDesc FrameOf(const Entity& entity, const AliasHeader& header)
{
    if (entity.frame >= 0 && entity.frame < header.numframes)
        return header.Frames()[entity.frame];
    Con_DevPrintf("R_AliasSetupFrame: no such frame %d\n", entity.frame);
    return header.Frames()[0];
}

bool WearsPlayerColors(const Entity& entity)
{
    // A colormap from 1 to MAX_SCOREBOARD stands for the player slot one below it. A player model
    // outside the player slots, such as a body left behind, also needs r_colored_dead_bodies.
    return entity.colormap >= 1 && entity.colormap <= MAX_SCOREBOARD && gl_nocolors.value == 0 &&
           (entity.model->flags & MF_PLAYER) && (r_colored_dead_bodies.value != 0 || R_IsPlayer(entity));
}

int SkinTexture(const Entity& entity, const AliasHeader& header)
{
    if (WearsPlayerColors(entity))
        return R_PlayerTexture(entity.colormap - 1);
    // A skin number that the model does not have falls back to skin 0, which keeps the index in
    // range.
    const int skin = entity.skinnum >= 0 && entity.skinnum < header.numskins ? entity.skinnum : 0;
    return header.gl_texturenum[skin][R_AnimationStep(cl.time * ANIMATION_STEPS_PER_SECOND, SKIN_PICTURES)];
}

float Opacity(const Entity& entity)
{
    if (&entity != &cl.viewent || !(cl.items & IT_INVISIBILITY))
        return 1;
    return r_ringalpha.value < 1 ? r_ringalpha.value : 0;
}

// From the bytes of a pose to units around the entity's origin.
void ApplyModelScale(const Model& model, const AliasHeader& header)
{
    const bool eyes = model.name == EYES_MODEL;
    const Vector3 scale = header.scale * (eyes ? EYES_SCALE : 1);
    // OpenGL applies the later call first: a vertex is scaled, then moved.
    glTranslatef(header.scale_origin.x, header.scale_origin.y, header.scale_origin.z - (eyes ? EYES_DROP : 0));
    glScalef(scale.x, scale.y, scale.z);
}

void R_DrawAliasPose(const Entity& entity, const AliasHeader& header, const PoseBlend& poses, float shadelight)
{
    const ShadeRow& shadedots_row = R_ShadeRow(entity.angles[YAW]);
    const bool unlit = R_IsLightingOff() && r_interpolate_animation.value == 0;
    const float alpha = Opacity(entity);

    const GLEnabled blending(GL_BLEND, alpha < 1);
    DrawMesh(header, poses, [&](const MeshVertex& vertex) {
        const float light = unlit ? 1 : vertex.Shade(shadedots_row, poses.blend) * shadelight;
        glTexCoord2f(vertex.s, vertex.t);
        glColor4f(light, light, light, alpha);
        glVertex3fv(vertex.Position(poses.blend).data());
    });
}

void DrawBody(const Entity& entity, const AliasHeader& header, const PoseBlend& poses, float shadelight)
{
    const GLPushedMatrix matrix;
    ApplyModelScale(*entity.model, header);
    GL_Bind(SkinTexture(entity, header));

    const GLModulated modulated;
    const bool affine = gl_affinemodels.value != 0;
    if (gl_smoothmodels.value != 0)
        glShadeModel(GL_SMOOTH);
    if (affine)
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);

    R_DrawAliasPose(entity, header, poses, shadelight);

    // Put back by hand, since no scope object restores the shade model or the hint.
    glShadeModel(GL_FLAT);
    if (affine)
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// The mesh, sheared away from the light and pressed flat onto the floor.
void R_DrawAliasShadow(const Entity& entity, const AliasHeader& header, const PoseBlend& poses, float floor_height)
{
    // The mesh is drawn under the entity's rotation, so the direction is turned back by the yaw to
    // stay fixed in the world.
    const double yaw = DegreesToRadians(-entity.angles[YAW]);
    Vector3 shadevector = {float(std::cos(yaw)), float(std::sin(yaw)), 1};
    VectorNormalize(shadevector);
    // Heights are relative to the entity's origin here, because its matrix is in force.
    const float floor = floor_height - entity.origin.z;

    const GLDisabled untextured(GL_TEXTURE_2D);
    const GLEnabled blending(GL_BLEND);
    const GLColor color(0, 0, 0, SHADOW_OPACITY);
    DrawMesh(header, poses, [&](const MeshVertex& vertex) {
        // DrawBody has popped its scaling from the matrix, so the bytes of the pose are scaled by
        // hand.
        Vector3 point = vertex.Position(poses.blend);
        for (int axis = 0; axis < 3; axis++)
            point[axis] = point[axis] * header.scale[axis] + header.scale_origin[axis];
        // At length 1 the vector has 0.707 upwards and 0.707 sideways, so a vertex 20 above the
        // floor slides about 14 units.
        point -= shadevector * (point.z - floor);
        glVertex3f(point.x, point.y, floor + SHADOW_LIFT);
    });
}

} // namespace

PoseBlend R_AliasSetupFrame(Entity& entity, const AliasHeader& header)
{
    const AliasFrameDesc frame = FrameOf(entity, header);
    const bool group = frame.numposes > 1;
    const int pose = frame.firstpose + (group ? R_AnimationStep(cl.time / frame.interval, frame.numposes) : 0);
    if (r_interpolate_animation.value == 0)
        return {pose, pose, 0};

    entity.frame_interval = group ? frame.interval : SINGLE_FRAME_INTERVAL;
    // pose2 is the pose being moved to and pose1 the one left behind. A change restarts the blend
    // from the old target.
    if (pose != entity.pose2) {
        entity.pose1 = entity.pose2;
        entity.pose2 = pose;
        entity.frame_start_time = float(cl.time);
    }
    if (entity.pose1 >= header.numposes)
        entity.pose1 = pose; // it was one of the model that the entity had before

    // With an interval of 0.1, a change at 5.00 gives a blend of 0.5 at 5.05. The clamp then holds
    // the new pose until the next change, and a pause shows it in full at once.
    const float progress = float(cl.time - entity.frame_start_time) / entity.frame_interval;
    return {entity.pose1, pose, cl.paused ? 1 : std::clamp(progress, 0.0f, 1.0f)};
}

void R_DrawAliasModel(Entity& entity)
{
    if (R_CullAliasModel(entity))
        return;

    GL_DisableMultitexture();
    const AliasLight light = R_AliasLight(entity);
    const AliasHeader& header = Mod_Extradata(*entity.model);
    const PoseBlend poses = R_AliasSetupFrame(entity, header);
    r_alias_polys += header.numtris;

    const GLPushedMatrix matrix;
    R_RotateForEntity(entity.origin, entity.angles);
    DrawBody(entity, header, poses, light.shadelight);
    if (r_shadows.value != 0 && !R_IsLightingOff() && light.floor_height)
        R_DrawAliasShadow(entity, header, poses, *light.floor_height);
}
