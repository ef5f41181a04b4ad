/*
 * Keeps the two sources of changing light up to date. R_AnimateLightStyles turns each style's
 * current letter into a factor that scales lightmap samples. Dynamic lights are pushed down the
 * tree and leave a frame stamp and one bit per light on the faces near them, which the lightmap
 * code reads. R_PushDlights sets the stamp, so it must run before R_MarkLiveLights is called for
 * brush entities. With gl_flashblend no face is marked and the lights are drawn as additive cones.
 */
#include "render/lights.h"

#include "client/client.h"
#include "client/view_color.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "render/render.h"
#include "render/scene.h"
#include "render/variables.h"

std::array<int, 256> lightstylevalue;

namespace {

constexpr int STYLE_LETTER_STEP = 22;
constexpr char NORMAL_STYLE_LETTER = 'm';

constexpr int BLOB_SIDES = 16;
constexpr float BLOB_SCALE = 0.35f;         // of the light's radius
constexpr float BLOB_TINT_WEIGHT = 0.0003f; // for each unit of radius
constexpr Vector3 BLOB_COLOR = {0.2f, 0.1f, 0};
constexpr Vector3 BLOB_TINT = {1, 0.5f, 0};

int r_dlightframecount;

float bubble_sintable[BLOB_SIDES + 1], bubble_costable[BLOB_SIDES + 1]; // round the rim, and back to the start

int LetterValue(char letter)
{
    // 'a' gives 0, 'm' gives 12 * 22 = 264 and 'z' gives 550, against 256 for an unchanged sample.
    // Characters below 'a' come out negative.
    return (letter - 'a') * STYLE_LETTER_STEP;
}

bool IsLive(const DLight& light)
{
    return light.die >= cl.time && light.radius != 0;
}

void MarkSurface(Surface& surface, uint32_t bit)
{
    // The first light to reach a face in a new scene clears the bits of the old one. Lights 0 and
    // 3 then leave 1 | 8 = 9.
    if (surface.dlightframe != r_dlightframecount) {
        surface.dlightframe = r_dlightframecount;
        surface.dlightbits = 0;
    }
    surface.dlightbits |= bit;
}

void R_MarkLights(const DLight& light, uint32_t bit, const TreeNode& tree)
{
    if (tree.IsLeaf())
        return;

    const Node& node = tree.AsNode();
    const float distance = R_PlaneDistance(light.origin, *node.plane);
    // The sphere lies wholly on one side, so the other child and this node's faces are out of its
    // reach.
    if (std::abs(distance) > light.radius)
        return R_MarkLights(light, bit, *node.children[distance < 0]);

    // Every face on the node is marked, however far along the plane it lies; AddDynamicLight later
    // tests the distance sample by sample.
    for (Surface& surface : node.surfaces)
        MarkSurface(surface, bit);
    for (const TreeNode* child : node.children)
        R_MarkLights(light, bit, *child);
}

void R_AddLightBlend(const Vector3& color, float weight)
{
    float& alpha = v_blend[3];
    // Lays the new colour over the blend so far. An alpha of 0.5 and a weight of 0.2 give 0.6; the
    // new colour's share is then 0.2 / 0.6, a third. Alpha must not be 0 after this step, and
    // IsLive has already dropped lights of radius 0.
    alpha += weight * (1 - alpha);
    const float share = weight / alpha;
    for (int channel = 0; channel < 3; channel++)
        v_blend[channel] = v_blend[channel] * (1 - share) + color[channel] * share;
}

// A cone that points at the eye, bright at its tip. From inside, it tints the whole view instead.
void R_RenderLightBlob(const DLight& light)
{
    const float radius = light.radius * BLOB_SCALE;
    // A light of radius 300 has a blob of radius 105, and an eye inside it gets a tint of weight
    // 0.09. This has to return before the primitive is opened.
    if (VectorLength(light.origin - r_origin) < radius)
        return R_AddLightBlend(BLOB_TINT, light.radius * BLOB_TINT_WEIGHT);

    const GLPrimitive fan(GL_TRIANGLE_FAN);
    glColor3fv(BLOB_COLOR.data());
    // The tip is moved from the centre towards the viewer. Smooth shading fades it to the black
    // rim, which adds nothing under additive blending, so no edge shows.
    glVertex3fv((light.origin - vpn * radius).data());
    glColor3f(0, 0, 0);
    for (int i = BLOB_SIDES; i >= 0; i--) // clockwise
        glVertex3fv((light.origin + (vright * bubble_costable[i] + vup * bubble_sintable[i]) * radius).data());
}

} // namespace

void R_ResetLightStyles()
{
    lightstylevalue.fill(LetterValue(NORMAL_STYLE_LETTER));
}

void R_AnimateLightStyles()
{
    const double steps = cl.time * ANIMATION_STEPS_PER_SECOND;
    for (int i = 0; i < MAX_LIGHTSTYLES; i++) {
        const LightStyle& style = cl_lightstyle[i];
        // A style without letters leaves its samples unchanged at 256, slightly less than the 264
        // of a steady 'm'.
        lightstylevalue[i] =
            style.length > 0 ? LetterValue(style.map[R_AnimationStep(steps, style.length)]) : UNIT_LIGHT_STYLE;
    }
}

bool R_IsLightingOff()
{
    // Needs a loaded world unless r_fullbright is set.
    return r_fullbright.value != 0 || cl.worldmodel->lightdata.empty();
}

void R_PushDlights()
{
    // One ahead of the counter, because the lightmap code compares the stamp with r_framecount
    // once the scene has begun and the counter has gone up.
    r_dlightframecount = r_framecount + 1;
    if (cl.worldmodel)
        R_MarkLiveLights(cl.worldmodel->nodes[0]);
}

void R_MarkLiveLights(const TreeNode& head)
{
    if (gl_flashblend.value != 0)
        return;
    for (int i = 0; i < MAX_DLIGHTS; i++) {
        // The light's index is its bit in a 32-bit mask, so MAX_DLIGHTS can't go beyond 32.
        if (IsLive(cl_dlights[i]))
            R_MarkLights(cl_dlights[i], 1u << i, head);
    }
}

void R_InitBubble()
{
    // The last entry repeats the first angle, which closes the fan.
    for (int i = 0; i <= BLOB_SIDES; i++) {
        const double angle = 2 * PI * i / BLOB_SIDES;
        bubble_sintable[i] = float(std::sin(angle));
        bubble_costable[i] = float(std::cos(angle));
    }
}

void R_RenderLightBlobs()
{
    if (gl_flashblend.value == 0)
        return;

    const GLDepthReadOnly depth;
    const GLDisabled untextured(GL_TEXTURE_2D);
    const GLEnabled blending(GL_BLEND);
    const GLBlendFunction additive(GL_ONE, GL_ONE);
    glShadeModel(GL_SMOOTH);
    for (const DLight& light : cl_dlights) {
        if (IsLive(light))
            R_RenderLightBlob(light);
    }
    // The last rim vertex left the current colour black, which would carry over into later
    // drawing.
    glColor3f(1, 1, 1);
}
