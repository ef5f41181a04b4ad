// Colour laid over the finished picture: the view's tint, and the contrast.

#include "client/view.h"
#include "client/view_color.h"
#include "models/draw_parts.h"
#include "models/gl_scopes.h"
#include "models/textures.h"
#include "platform/gamma.h"
#include "platform/video.h"
#include "render/render.h"
#include "render/scene.h"
#include "render/variables.h"

#include <algorithm>

namespace {

constexpr float MAX_CONTRAST = 3;
constexpr int MAX_DOUBLINGS = 8; // more would change no 8-bit colour

// The quad stands 10 units ahead and reaches 100 to each side, about 84 degrees off the line of
// sight, so it fills even a wide view. Depth testing goes off so that nothing drawn earlier can
// hide it, and is still off on return.
void DrawVeilBeforeEye()
{
    constexpr float AHEAD = 10, REACH = 100;
    glDisable(GL_DEPTH_TEST);
    R_LoadEyeAxes();

    const GLPrimitive quad(GL_QUADS);
    glVertex3f(AHEAD, REACH, REACH);
    glVertex3f(AHEAD, -REACH, REACH);
    glVertex3f(AHEAD, -REACH, -REACH);
    glVertex3f(AHEAD, REACH, -REACH);
}

} // namespace

bool R_BlendsIn2D()
{
    return vid_hwgamma_allowed && vid_hwgamma && gl_hwblend.value != 0;
}

void R_PolyBlend()
{
    const bool flat = R_BlendsIn2D();
    // In 2D the tint is drawn even when gl_polyblend is 0.
    if (v_blend[3] == 0 || (!flat && gl_polyblend.value == 0))
        return;

    GL_DisableMultitexture();
    // An alpha test could throw away a faint tint.
    const GLDisabled any_alpha(GL_ALPHA_TEST);
    const GLDisabled untextured(GL_TEXTURE_2D);
    const GLEnabled blending(GL_BLEND);
    const GLColor color(v_blend[0], v_blend[1], v_blend[2], v_blend[3]);

    const auto& view = r_refdef.vrect;
    if (flat)
        Draw_Quad(ScreenRect::At(view.x, view.y, view.width, view.height));
    else
        DrawVeilBeforeEye();
}

void R_ApplyContrast()
{
    if (vid_hwgamma || v_contrast.value <= 1)
        return;

    const GLDisabled untextured(GL_TEXTURE_2D);
    const GLEnabled blending(GL_BLEND);
    const GLBlendFunction brighten(GL_DST_COLOR, GL_ONE);

    // A quad multiplies the screen by 1 + its colour, so by two at most.
    float factor = std::pow(std::min(v_contrast.value, MAX_CONTRAST), v_gamma.value);
    // `factor` is what is still to be multiplied. From 3, the first pass doubles (grey 1) and
    // leaves 1.5, the second multiplies by 1.5 (grey 0.5) and leaves 0.75, which ends the loop.
    for (int pass = 0; factor > 1 && pass < MAX_DOUBLINGS; pass++, factor /= 2) {
        const float grey = std::min(factor - 1, 1.0f);
        const GLColor color(grey, grey, grey);
        Draw_Quad(ScreenRect::At(0, 0, vid.width, vid.height));
    }
}
