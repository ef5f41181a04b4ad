// The 2-D projection, plain rectangles and the loading disc.

#include "models/draw.h"

#include "foundation/arguments.h"
#include "host/host.h"
#include "models/draw_parts.h"
#include "models/gl_scopes.h"
#include "models/textures.h"
#include "platform/video.h"
#include "render/variables.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace {

// Brings up the 2-D drawing code, sets the virtual-screen projection and draws rectangles, most
// simply through Draw_Quad. Draw_Init has to run before anything is drawn, and GL_Set2D before
// each stretch of 2-D work, because the drawing functions rely on its state. What they change
// beyond that is held in scope objects that put the usual value back.
constexpr int DISC_WIDTH = 24;
constexpr float BACKTILE_SIZE = 64;
constexpr double DEPTH_2D = 99999;

const Pic* draw_disc;
const Pic* draw_backtile;

void Draw_LoadPics()
{
    draw_disc = Draw_PicFromWad("disc");
    draw_backtile = Draw_PicFromWad("backtile");
}

} // namespace

void Draw_Init()
{
    GL_InitTextures();
    Draw_InitFont();
    Draw_InitConback();
    Draw_InitPictures();
    Draw_InitCrosshair();
    // Has to follow Draw_InitPictures: a small picture's texture number is counted from the scrap
    // textures reserved there.
    Draw_LoadPics();
}

void GL_Set2D()
{
    glViewport(scr_glx, scr_gly, scr_glwidth, scr_glheight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the height and top is 0, so y grows downwards; the viewport stretches virtual
    // pixels to the window.
    glOrtho(0, vid.width, vid.height, 0, -DEPTH_2D, DEPTH_2D);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glColor3f(1, 1, 1);
}

void Draw_QuadCorners(const ScreenRect& place, const ScreenRect& coordinates)
{
    glTexCoord2f(coordinates.left, coordinates.top);
    glVertex2f(place.left, place.top);
    glTexCoord2f(coordinates.right, coordinates.top);
    glVertex2f(place.right, place.top);
    glTexCoord2f(coordinates.right, coordinates.bottom);
    glVertex2f(place.right, place.bottom);
    glTexCoord2f(coordinates.left, coordinates.bottom);
    glVertex2f(place.left, place.bottom);
}

void Draw_Quad(const ScreenRect& place, const ScreenRect& coordinates)
{
    const GLPrimitive quads(GL_QUADS);
    Draw_QuadCorners(place, coordinates);
}

void Draw_TileClear(int x, int y, int width, int height)
{
    glColor3f(1, 1, 1);
    GL_Bind(draw_backtile->texnum);
    // Coordinates follow the screen position, not the rectangle, so areas cleared separately join
    // in one pattern. An x of 32 with a width of 128 runs from 0.5 to 2.5.
    Draw_Quad(ScreenRect::At(x, y, width, height),
              ScreenRect::At(x / BACKTILE_SIZE, y / BACKTILE_SIZE, width / BACKTILE_SIZE, height / BACKTILE_SIZE));
}

void Draw_Fill(int x, int y, int width, int height, int palette_index)
{
    // Three bytes for each entry. The cast keeps the index within 0 to 255, so 256 reads entry 0.
    const uint8_t* rgb = host_basepal + 3 * uint8_t(palette_index);
    const GLDisabled untextured(GL_TEXTURE_2D);
    const GLColor color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f);
    Draw_Quad(ScreenRect::At(x, y, width, height));
}

void Draw_FadeScreen()
{
    const GLDisabled any_alpha(GL_ALPHA_TEST);
    const GLEnabled blending(GL_BLEND);
    const GLDisabled untextured(GL_TEXTURE_2D);
    const GLColor color(0, 0, 0, gl_fadescreen_alpha.value);
    Draw_Quad(ScreenRect::At(0, 0, vid.width, vid.height));
}

void Draw_BeginDisc()
{
    // draw_disc is null until Draw_LoadPics has run, so an early call does nothing.
    if (!gl_frontbuffer || !draw_disc || !vid_contextready)
        return;
    if (com_conhide && key_dest != KEYDEST_CONSOLE && key_dest != KEYDEST_MESSAGE)
        return;
    // Its destructor flushes and selects the back buffer again, so the disc appears without a
    // buffer swap.
    const GLFrontBuffer front;
    Draw_Pic(vid.width - DISC_WIDTH, 0, draw_disc);
}
