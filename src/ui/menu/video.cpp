/*
 * Lets the player choose a resolution and refresh rate and switch fullscreen by writing straight
 * to the video cvars; the page keeps no selection of its own and asks VID_WantedMode whenever it
 * needs one. The left and right arrows go through ChangeValue, and Enter through Choose, which
 * falls back on ChangeValue for the rows that hold a value. The resolution list is built by
 * VID_MenuInitResolutions, while the rate list is rebuilt when the page opens and after each
 * change of resolution. Testing, restarting and toggling are queued as console commands.
 */
#include "ui/menu/video.h"

#include "foundation/command.h"
#include "foundation/math.h"
#include "foundation/text.h"
#include "platform/video.h"
#include "platform/video_modes.h"
#include "ui/key_numbers.h"
#include "ui/menu/menu.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

#include <algorithm>
#include <vector>

namespace {

// The order must match ROWS: a value here is both the cursor position and the index into that
// table.
enum Row { ROW_MODE, ROW_DEPTH, ROW_REFRESH, ROW_FULLSCREEN, ROW_TEST, ROW_APPLY, NUM_ROWS };

constexpr struct {
    int y;
    const char* label;
} ROWS[NUM_ROWS] = {
    {48, "        Video mode"}, {56, "       Color depth"}, {64, "      Refresh rate"},
    {72, "        Fullscreen"}, {88, "      Test changes"}, {96, "     Apply changes"},
};

constexpr int HEADING_Y = 32;
constexpr int LABEL_X = 16;
constexpr int CURSOR_X = 168;
constexpr int VALUE_X = 184;
constexpr int ASPECT_X = 264;

// The percentages are cut, not rounded, to agree with the integer division in AspectName: 16:9 is
// 177.7 and is listed as 177.
constexpr struct {
    int percent; // the width, when the height is 100
    const char* name;
} ASPECTS[] = {{125, "5:4"}, {133, "4:3"}, {155, "14:9"}, {160, "8:5"}, {166, "5:3"}, {177, "16:9"}};

struct Resolution {
    int width, height;
    bool operator==(const Resolution&) const = default;
};

int vid_menu_cursor;
std::vector<Resolution> vid_menu_resolutions;
std::vector<int> vid_menu_rates; // of the selected resolution

template <typename T>
bool Contains(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The item next to `current`; the first when `current` is not listed, and `current` itself when nothing is.
template <typename T>
T Neighbour(const std::vector<T>& list, const T& current, int direction)
{
    const auto found = std::find(list.begin(), list.end(), current);
    if (found == list.end())
        return list.empty() ? current : list.front();
    // Wraps at both ends: with three items, a step of 1 from index 2 gives 0, and a step of -1
    // from index 0 gives 2.
    return list[Menu_Wrap(static_cast<int>(found - list.begin()), direction, static_cast<int>(list.size()))];
}

Resolution SelectedResolution()
{
    const VidMode wanted = VID_WantedMode();
    return {wanted.width, wanted.height};
}

void VID_MenuCycleRefresh(int direction)
{
    Cvar_SetValue(vid_refreshrate, static_cast<float>(Neighbour(vid_menu_rates, VID_WantedMode().refresh, direction)));
}

void VID_MenuInitRefreshRates()
{
    vid_menu_rates.clear();
    for (const VidMode& mode : VID_FullscreenModes()) {
        // A rate is listed once even if several modes of this resolution have it; a repeat would
        // make Neighbour find the first copy again and get stuck there.
        if (Resolution{mode.width, mode.height} == SelectedResolution() && !Contains(vid_menu_rates, mode.refresh))
            vid_menu_rates.push_back(mode.refresh);
    }
    // Staying in place lands on the first rate when the selected one is not on offer.
    VID_MenuCycleRefresh(0);
}

void VID_MenuCycleResolution(int direction)
{
    const Resolution next = Neighbour(vid_menu_resolutions, SelectedResolution(), direction);
    Cvar_SetValue(vid_width, static_cast<float>(next.width));
    Cvar_SetValue(vid_height, static_cast<float>(next.height));
    // Must follow both cvar writes, because the rates are filtered by the resolution now selected.
    // It may also move the refresh rate to one that the new resolution has.
    VID_MenuInitRefreshRates();
}

bool IsDesktopDepth()
{
    return VID_WantedMode().bpp == vid_desktop.bpp;
}

void ChangeValue(int direction)
{
    if (vid_menu_cursor == ROW_MODE)
        VID_MenuCycleResolution(direction);
    else if (vid_menu_cursor == ROW_REFRESH)
        VID_MenuCycleRefresh(direction);
    else if (vid_menu_cursor == ROW_FULLSCREEN && (direction < 0 || IsDesktopDepth()))
        Cbuf_AddText("toggle vid_fullscreen\n");
}

void Choose()
{
    if (vid_menu_cursor == ROW_TEST) {
        Cbuf_AddText("vid_test\n");
    } else if (vid_menu_cursor == ROW_APPLY) {
        Cbuf_AddText("vid_restart\n");
    } else if (vid_menu_cursor == ROW_DEPTH) {
        // The answer is ignored, as the message only informs; with a timeout of 0 it stays until a
        // key answers it.
        SCR_ModalMessage("Colordepth (bits per pixel) must be set\nusing -bpp 16 or -bpp 32 from the\ncommand line.\n\n"
                         "Press Y or N to continue.",
                         0);
    } else if (vid_menu_cursor == ROW_FULLSCREEN && !IsDesktopDepth()) {
        SCR_ModalMessage("Changing between fullscreen and\nwindowed mode is not available\n"
                         "because your color depth does\nnot match the desktop.\n\n"
                         "Remove -bpp from your command line\nto have this available.\n\nPress Y or N to continue.",
                         0);
    } else {
        // Reached from the mode and refresh rows, and from the fullscreen row when the depths
        // match: Enter then acts like the right arrow.
        ChangeValue(1);
    }
}

const char* AspectName(const VidMode& mode)
{
    // The width is widened to 64 bits before the multiplication so that it cannot overflow.
    // 1366x768 gives 136600 / 768 = 177, hence "16:9". A height of 0 gives 0, which matches no
    // entry and so yields an empty name.
    const int64_t percent = mode.height > 0 ? int64_t{mode.width} * 100 / mode.height : 0;
    for (const auto& aspect : ASPECTS) {
        if (aspect.percent == percent)
            return aspect.name;
    }
    return "";
}

void DrawValues()
{
    const VidMode mode = VID_WantedMode();
    Menu_PrintAlt(VALUE_X, ROWS[ROW_MODE].y, COM_FormatTemp("%ix%i", mode.width, mode.height));
    Menu_PrintPlain(ASPECT_X, ROWS[ROW_MODE].y, AspectName(mode));
    Menu_PrintAlt(VALUE_X, ROWS[ROW_DEPTH].y, COM_FormatTemp("%i [locked]", mode.bpp));
    Menu_PrintAlt(VALUE_X, ROWS[ROW_REFRESH].y, COM_FormatTemp("%i Hz", mode.refresh));

    const bool fullscreen = vid_fullscreen.value != 0;
    if (IsDesktopDepth())
        Menu_DrawOnOff(VALUE_X, ROWS[ROW_FULLSCREEN].y, fullscreen);
    else
        Menu_PrintAlt(VALUE_X, ROWS[ROW_FULLSCREEN].y, COM_FormatTemp("%s [locked]", fullscreen ? "on" : "off"));
}

} // namespace

// Only adds to the list, in the order of VID_FullscreenModes. Modes that differ just in refresh
// rate or depth count as one resolution, so a second call with the same modes changes nothing.
void VID_MenuInitResolutions()
{
    for (const VidMode& mode : VID_FullscreenModes()) {
        if (!Contains(vid_menu_resolutions, {mode.width, mode.height}))
            vid_menu_resolutions.push_back({mode.width, mode.height});
    }
}

void VID_Menu_f()
{
    Menu_Open(MENU_VIDEO);
    // Comes before the rates are listed, since their filter depends on the wanted mode; in the
    // reverse order they could belong to a selection that was never applied.
    VID_SyncCvars();
    VID_MenuInitRefreshRates();
}

void VID_MenuDraw()
{
    Menu_DrawPlaqueAndTitle("gfx/p_option.lmp");
    Menu_PrintCentered(HEADING_Y, "Video Options");
    for (const auto& row : ROWS)
        Menu_PrintAlt(LABEL_X, row.y, row.label);
    DrawValues();
    // The height is looked up rather than computed, because the rows are not evenly spaced: there
    // is a gap before the test row.
    Menu_DrawCursor(CURSOR_X, ROWS[vid_menu_cursor].y);
}

void VID_MenuKey(int key)
{
    switch (key) {
    case KEY_ENTER:
        menu_entersound = true;
        Choose();
        break;
    case KEY_ESCAPE:
        VID_SyncCvars(); // discards what was not applied
        Menu_PlayCursorSound();
        Menu_Options_f();
        break;
    case KEY_LEFTARROW:
    case KEY_RIGHTARROW:
        Menu_PlayChangeSound();
        ChangeValue(key == KEY_LEFTARROW ? -1 : 1);
        break;
    // Keys other than the up and down arrows come out as a step of 0, which leaves the cursor
    // alone.
    default: Menu_MoveCursor(key, vid_menu_cursor, NUM_ROWS);
    }
}
