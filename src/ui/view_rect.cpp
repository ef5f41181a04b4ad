#include "ui/view_rect.h"

#include "client/client.h"
#include "foundation/system.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/screen.h"
#include "ui/status_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr float VIEWSIZE_WITHOUT_INVENTORY = 110;
constexpr float STANDARD_ASPECT = 4.0f / 3;
constexpr float WIDE_ASPECT = 1.34f; // anything above counts as wider than the standard

float previous_fov;
float previous_viewsize;

void Bound(const Cvar& variable, const char* least, const char* most)
{
    if (!(variable.value >= std::atof(least)))
        Cvar_Set(variable, least);
    else if (variable.value > std::atof(most))
        Cvar_Set(variable, most);
}

int StatusBarLines()
{
    if (cl.intermission || viewsize.value >= VIEWSIZE_MAX)
        return 0;
    return viewsize.value >= VIEWSIZE_WITHOUT_INVENTORY ? SBAR_HEIGHT : 2 * SBAR_HEIGHT;
}

VRect FitView()
{
    const bool full = cl.intermission || viewsize.value >= VIEWSIZE_FULL;
    const float factor = full ? 1 : viewsize.value / VIEWSIZE_FULL;
    const int available = vid.height - (Sbar_ReservesRows() ? sbar_lines : 0);

    VRect view;
    view.width = int(vid.width * factor);
    view.height = std::max(1, std::min(int(vid.height * factor), available)); // a flat screen can be all status bar
    view.x = (vid.width - view.width) / 2;
    view.y = full ? 0 : std::max(0, available - view.height) / 2;
    return view;
}

// On a wide screen, `fov` holds for the middle 4:3 of the view and the sides show more. The two angles must have the
// view's own proportions: the renderer projects by the vertical one and culls by both.
void FitFieldOfView(const VRect& view)
{
    if (float(scr_glwidth) > WIDE_ASPECT * float(scr_glheight)) {
        r_refdef.fov_y = SCR_CalcFov(fov.value, view.height * STANDARD_ASPECT, view.height);
        r_refdef.fov_x = SCR_CalcFov(r_refdef.fov_y, view.height, view.width);
    } else {
        r_refdef.fov_x = fov.value;
        r_refdef.fov_y = SCR_CalcFov(fov.value, view.width, view.height);
    }
}

void Tile(int x, int y, int width, int height)
{
    if (width > 0 && height > 0)
        Draw_TileClear(x, y, width, height);
}

} // namespace

void SCR_UpdateRefdef()
{
    if (fov.value != previous_fov || viewsize.value != previous_viewsize)
        vid.recalc_refdef = true;
    previous_fov = fov.value;
    previous_viewsize = viewsize.value;

    if (vid.recalc_refdef)
        SCR_CalcRefdef();
}

void SCR_CalcRefdef()
{
    vid.recalc_refdef = false;
    Bound(viewsize, "30", "120");
    Bound(fov, "10", "170");

    sbar_lines = StatusBarLines();
    scr_vrect = r_refdef.vrect = FitView();
    FitFieldOfView(scr_vrect);
}

float SCR_CalcFov(float fov_x, float width, float height)
{
    if (fov_x < 1 || fov_x > 179)
        Sys_Error("Bad fov: %f", fov_x);

    const double distance = width / std::tan(fov_x / 360 * std::numbers::pi);
    return float(std::atan(height / distance) * 360 / std::numbers::pi);
}

// The status bar's rows are included: the bar may be narrow or see-through, and no pixel survives a swap.
void SCR_TileClear()
{
    const int right = scr_vrect.x + scr_vrect.width;
    const int bottom = scr_vrect.y + scr_vrect.height;
    Tile(0, 0, scr_vrect.x, vid.height);
    Tile(right, 0, vid.width - right, vid.height);
    Tile(scr_vrect.x, 0, scr_vrect.width, scr_vrect.y);
    Tile(scr_vrect.x, bottom, scr_vrect.width, vid.height - bottom);
}
