/*
 * Draws icons, plaques and figures over the view. The warning icons, the pause plaque and the
 * figures test cvars or client state themselves, while the loading plaque and the download bar
 * draw whenever they are called. The turtle, the frame rate and the speed carry their measurements
 * from call to call in file-level variables. SCR_LoadIcons has to run first, as it fills the two
 * icon pointers.
 */
#include "ui/readouts.h"

#include "client/client.h"
#include "foundation/text.h"
#include "host/host.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/screen.h"
#include "ui/status_bar.h"
#include "ui/text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LAG_SECONDS = 0.3;
constexpr double SLOW_FRAME_SECONDS = 0.1;
constexpr int SLOW_FRAMES_TO_WARN = 3;
constexpr double SPEED_SAMPLE_SECONDS = 0.1;

const Pic* net_icon;
const Pic* turtle_icon;
int slow_frames;

struct {
    double since;
    int first_frame;
    int shown;
} frame_rate;

// Shows the peak of the last sample period, which is easier to read than a figure that changes every frame.
struct SpeedMeter {
    double since = 0;
    float peak = 0;
    float shown = -1;
} speed;

int ReadoutLeft()
{
    return vid.width - 6 * CHARACTER_SIZE;
}

void DrawPlaque(const char* path)
{
    const Pic* plaque = Draw_CachePic(path);
    // Taking off twice the status bar's height puts the plaque's centre one SBAR_HEIGHT above the
    // middle of the screen.
    Draw_Pic((vid.width - plaque->width) / 2, (vid.height - 2 * SBAR_HEIGHT - plaque->height) / 2, plaque);
}

} // namespace

void SCR_LoadIcons()
{
    // Nothing reports the cache thrashing that the first would show, but it keeps its place among the pictures.
    Draw_PicFromWad("ram");
    net_icon = Draw_PicFromWad("net");
    turtle_icon = Draw_PicFromWad("turtle");
}

void SCR_DrawNet()
{
    if (realtime - cl.last_received_message >= LAG_SECONDS && !cls.demoplayback)
        Draw_Pic(scr_vrect.x + 64, scr_vrect.y, net_icon);
}

void SCR_DrawTurtle()
{
    if (showturtle.value == 0)
        return;

    // One quick frame resets the count, so the icon needs three slow frames in a row. The count
    // stops at three and cannot overflow.
    slow_frames = host_frametime < SLOW_FRAME_SECONDS ? 0 : std::min(slow_frames + 1, SLOW_FRAMES_TO_WARN);
    if (slow_frames == SLOW_FRAMES_TO_WARN)
        Draw_Pic(scr_vrect.x, scr_vrect.y, turtle_icon);
}

void SCR_DrawPause()
{
    if (showpause.value != 0 && cl.paused)
        DrawPlaque("gfx/pause.lmp");
}

void SCR_DrawLoading()
{
    DrawPlaque("gfx/loading.lmp");
}

void SCR_DrawFPS()
{
    const double seconds = realtime - frame_rate.since;
    // Sampled even while hidden, so a recent figure is ready when the cvar is turned on. 120
    // frames in 1.25 seconds make 96.
    if (seconds > 1)
        frame_rate = {realtime, host_framecount,
                      FloatToInt((host_framecount - frame_rate.first_frame) / seconds + 0.5)};

    if (hv_drawfps.value != 0) {
        const int y = READOUT_TOP + (show_speed.value != 0 ? CHARACTER_SIZE : 0);
        Draw_String(ReadoutLeft(), y, COM_FormatTemp("%3d", frame_rate.shown));
    }
}

void SCR_DrawSpeed()
{
    if (show_speed.value == 0)
        return;

    // If the clock has gone back, the old start would lie in the future and hold up the next
    // sample. The reset also sets shown to -1, which hides the figure until a sample is complete.
    if (speed.since > realtime)
        speed = {};
    speed.peak = std::max(speed.peak, std::hypot(cl.velocity.x, cl.velocity.y));

    if (speed.shown >= 0)
        UI_DrawAltString(ReadoutLeft(), READOUT_TOP, COM_FormatTemp("%3d", FloatToInt(speed.shown)));

    if (realtime - speed.since >= SPEED_SAMPLE_SECONDS)
        speed = {.since = realtime, .peak = 0, .shown = speed.peak};
}

void SCR_DrawDownload()
{
    constexpr int HEIGHT = 20, EDGE_COLOR = 0, BACK_COLOR = 98, PROGRESS_COLOR = 8;
    const int label_x = vid.width - 16 * CHARACTER_SIZE;
    const int full_width = label_x - 2 * CHARACTER_SIZE;

    Draw_Fill(0, HEIGHT, vid.width, 2, EDGE_COLOR);
    // The background goes first, or it would cover the bar and the label.
    Draw_Fill(0, 0, vid.width, HEIGHT, BACK_COLOR);
    // Despite its name the value is a fraction: 0.5 fills half the width and prints as 50.0%.
    Draw_Fill(0, READOUT_TOP, FloatToInt(full_width * cls.download_percent), CHARACTER_SIZE, PROGRESS_COLOR);
    UI_DrawAltString(label_x, READOUT_TOP, COM_FormatTemp("download: %2.1f%%", cls.download_percent * 100));
}
