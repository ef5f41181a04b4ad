/*
 * Decides when a frame may be drawn and composes it. SCR_UpdateScreen turns calls away while the
 * screen is frozen, not ready, minimized or already being drawn; otherwise it runs
 * SCR_ComposeFrame, updates the colours, lets the capture run and swaps. Composing settles the
 * view and console sizes first, then draws the 3-D view and over it the 2-D layers, where later
 * calls cover earlier ones. SCR_BeginLoadingPlaque uses the same path for one last frame before it
 * freezes the screen.
 */
#include "ui/screen.h"

#include "capture/capture.h"
#include "client/client.h"
#include "client/indicators.h"
#include "client/variables.h"
#include "client/view_color.h"
#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "host/host.h"
#include "host/variables.h"
#include "models/draw.h"
#include "platform/gamma.h"
#include "platform/video.h"
#include "render/render.h"
#include "sound/sound.h"
#include "ui/center_print.h"
#include "ui/console_view.h"
#include "ui/dialog.h"
#include "ui/keys.h"
#include "ui/matrix.h"
#include "ui/menu/menu.h"
#include "ui/readouts.h"
#include "ui/screenshot.h"
#include "ui/status_bar.h"
#include "ui/view_rect.h"

#include <algorithm>
#include <utility>

Cvar default_fov{.name = "default_fov", .string = "0", .archive = true};
Cvar fov{.name = "fov", .string = "90", .archive = true};
Cvar viewsize{.name = "viewsize", .string = "100", .archive = true};
Cvar showturtle{"showturtle", "0"};
Cvar showpause{"showpause", "1"};
Cvar scr_centertime{"scr_centertime", "2"};
Cvar scr_printspeed{"scr_printspeed", "8"};
Cvar hv_drawfps{.name = "hv_drawfps", .string = "0", .archive = true};
Cvar show_speed{"show_speed", "0"};

VRect scr_vrect;
int scr_glx, scr_gly, scr_glwidth, scr_glheight;
float scr_con_current;
bool scr_disabled_for_loading;
bool scr_drawloading;
bool scr_skipupdate;

namespace {

constexpr double MAX_LOADING_SECONDS = 60;
constexpr int BLACK = 0;

Cvar scr_conspeed{.name = "scr_conspeed", .string = "99999", .archive = true};
Cvar gl_triplebuffer{.name = "gl_triplebuffer", .string = "1", .archive = true};
Cvar showram{"showram", "1"}; // does nothing, but scripts set it

bool scr_initialized;
double scr_disabled_time;
bool composing;
bool palette_turn; // see UpdateColors

// Keeps a flag set until the scope is left, be it by a Host_Error.
class ScopedFlag {
public:
    // Remembers the old value, so guards can nest: inside SCR_UpdateScreen, the guard in
    // SCR_ComposeFrame puts back true, and only the outer one returns the flag to false.
    explicit ScopedFlag(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
    ~ScopedFlag() { flag_ = before_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool before_;
};

void ResizeView(float step)
{
    Cvar_SetValue(viewsize, viewsize.value + step);
    vid.recalc_refdef = true;
}

bool FrozenForLoading()
{
    // Asking also ends a freeze that has lasted over 60 seconds, so a load that never reaches
    // SCR_EndLoadingPlaque cannot block the screen for good.
    if (scr_disabled_for_loading && realtime - scr_disabled_time > MAX_LOADING_SECONDS)
        scr_disabled_for_loading = false;
    return scr_disabled_for_loading;
}

void SCR_SetUpToDrawConsole()
{
    Con_CheckResize(vid.width);
    if (scr_drawloading)
        return;

    // Without a world or a finished sign-on there is no view to show, so the console takes the
    // full height at once, without sliding. DrawBackdrop later reads the same flag to choose a
    // black background.
    con_forcedup = !cl.worldmodel || cls.signon != SIGNONS;
    if (con_forcedup) {
        scr_con_current = float(vid.height);
        return;
    }

    // The slide keeps its real-time speed under a time scale.
    const int scr_conlines = key_dest == KEYDEST_CONSOLE ? vid.height / 2 : 0;
    // A zero or negative scale counts as 1, which avoids a division by zero. With a speed of 300,
    // a frame time of 0.02 and a scale of 2, the step is 3 units.
    const float timescale = host_timescale.value > 0 ? host_timescale.value : 1;
    const float step = std::max(0.0f, float(scr_conspeed.value * host_frametime / timescale));
    // Moves towards the target without overshooting: from 100 with a target of 240 and a step of
    // 3, the result is 103. The step is kept from going negative because std::clamp needs its
    // lower bound not to exceed the upper.
    scr_con_current = std::clamp(float(scr_conlines), scr_con_current - step, scr_con_current + step);
}

void SCR_DrawConsole()
{
    if (com_conhide && key_dest != KEYDEST_CONSOLE && key_dest != KEYDEST_MESSAGE)
        return;

    if (scr_con_current != 0)
        Con_DrawConsole(int(scr_con_current), true);
    else if (key_dest == KEYDEST_GAME || key_dest == KEYDEST_MESSAGE)
        Con_DrawNotify();
}

// Gives a colour to every pixel that the 3-D view has not drawn.
void DrawBackdrop()
{
    if (con_forcedup)
        Draw_Fill(0, 0, vid.width, vid.height, BLACK);
    else
        SCR_TileClear();
}

void DrawGameOverlays()
{
    Draw_Crosshair();
    SCR_DrawFPS();
    SCR_DrawSpeed();
    SCR_CheckDrawCenterString();
    V_DrawPosition();
    V_DrawVolumeBar();
    Sbar_Draw();
}

// The order is the stacking: the console covers the game's overlays, and the menu covers the
// console.
void DrawNormalOverlays()
{
    SCR_DrawNet();
    SCR_DrawTurtle();
    SCR_DrawPause();
    if (cls.state == CLIENT_CONNECTED)
        DrawGameOverlays();
    SCR_DrawConsole();
    if (cls.webdownload)
        SCR_DrawDownload();
    Menu_Draw();
    SCR_DrawMatrix();
}

void DrawOverlays()
{
    // The tests are in order of priority: a dialog hides the loading plaque, and either hides an
    // intermission. Intermission screens appear only while keys go to the game, so opening the
    // menu or the console brings back the normal overlays.
    if (scr_drawdialog) {
        Sbar_Draw();
        Draw_FadeScreen();
        SCR_DrawNotifyString();
    } else if (scr_drawloading) {
        SCR_DrawLoading();
        Sbar_Draw();
    } else if (!cl.intermission || key_dest != KEYDEST_GAME) {
        DrawNormalOverlays();
    } else if (cl.intermission == INTERMISSION_SCORES) {
        Sbar_IntermissionOverlay();
    } else {
        if (cl.intermission == INTERMISSION_FINALE)
            Sbar_FinaleOverlay();
        SCR_CheckDrawCenterString();
    }
}

// While the hardware ramp does not carry the view's tint, the ramp and the tints are kept up in alternate frames.
void UpdateColors()
{
    // With gl_hwblend at 0, one frame calls V_UpdateGammaRamp, and V_UpdatePalette too if that
    // returns true; the next skips the ramp and calls only V_UpdatePalette. With gl_hwblend on,
    // the turn stays false and the ramp is tried in each frame. Without hardware gamma the palette
    // is updated every time.
    palette_turn = palette_turn && gl_hwblend.value == 0;
    if (!vid_hwgamma_allowed || palette_turn || V_UpdateGammaRamp())
        V_UpdatePalette();
    palette_turn = !palette_turn && gl_hwblend.value == 0;
}

} // namespace

void SCR_Init()
{
    Cvar_RegisterVariable(default_fov, CL_DefaultFov_f);
    Cvar_RegisterVariable(fov, CL_Fov_f);
    for (Cvar* variable : {&viewsize, &scr_conspeed, &showram, &showturtle, &showpause, &scr_centertime,
                           &scr_printspeed, &gl_triplebuffer, &hv_drawfps, &show_speed})
        Cvar_RegisterVariable(*variable);

    Cmd_AddCommand("screenshot", SCR_ScreenShot_f);
    Cmd_AddCommand("sizeup", [] { ResizeView(VIEWSIZE_STEP); });
    Cmd_AddCommand("sizedown", [] { ResizeView(-VIEWSIZE_STEP); });

    SCR_LoadIcons();
    Capture_Init();
    // Set last, so that a screen update requested during the set-up is refused before the icons
    // are loaded.
    scr_initialized = true;
}

void SCR_ComposeFrame()
{
    // Needed here as well as in SCR_UpdateScreen, because a screenshot composes a frame without
    // going through that function.
    const ScopedFlag in_frame(composing);

    vid.numpages = gl_triplebuffer.value != 0 ? 3 : 2;
    VID_BeginRendering(scr_glx, scr_gly, scr_glwidth, scr_glheight);
    SCR_UpdateRefdef();
    SCR_SetUpToDrawConsole();

    V_RenderView();

    // From here on drawing is in 2-D. The blend comes before the backdrop and the overlays, so it
    // does not tint them.
    GL_Set2D();
    if (R_BlendsIn2D())
        R_PolyBlend();
    DrawBackdrop();
    DrawOverlays();
    // Comes after all the layers, so it works on the overlays as well as the view.
    if (vid_hwgamma_allowed)
        R_ApplyContrast();
}

void SCR_UpdateScreen()
{
    if (cls.state == CLIENT_DEDICATED || scr_skipupdate || FrozenForLoading())
        return;
    if (!scr_initialized || !con_initialized || vid_minimized || composing)
        return;

    const ScopedFlag until_swapped(composing); // the ramp and the capture may print as well
    SCR_ComposeFrame();
    UpdateColors();
    Capture_UpdateScreen();
    VID_EndRendering();
}

void SCR_BeginLoadingPlaque()
{
    S_StopAllSounds(true);
    if (cls.state != CLIENT_CONNECTED || cls.signon != SIGNONS)
        return;

    // The frame drawn below stays up during the load, so notify lines, the centre print and the
    // console are cleared out of it first.
    Con_ClearNotify();
    scr_centertime_off = 0;
    scr_con_current = 0;
    {
        const ScopedFlag with_plaque(scr_drawloading);
        SCR_UpdateScreen();
    }
    // Set only after the plaque has been drawn, since SCR_UpdateScreen refuses to draw once this
    // flag is up.
    scr_disabled_for_loading = true;
    scr_disabled_time = realtime;
}

void SCR_EndLoadingPlaque()
{
    scr_disabled_for_loading = false;
    Con_ClearNotify();
}
