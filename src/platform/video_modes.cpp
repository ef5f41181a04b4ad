/*
 * Keeps one fixed table of modes whose indexes serve as mode numbers: the window first, the
 * start-up fullscreen mode next, then the display's other usable modes. VID_InitModeList fills it
 * from vid_desktop, the wanted mode and the display's offer, so vid_desktop has to be set before
 * it runs and lookups come after it. The remaining functions translate between that table and the
 * vid_ variables. The request made at start-up is remembered, because the mode at index 1 may
 * differ from it.
 */
#include "platform/video_modes.h"

#include "foundation/console.h"
#include "foundation/math.h"
#include "platform/video.h"

#include <algorithm>

VidMode vid_desktop;
int vid_modenum;
bool vid_depthlocked;

namespace {

constexpr int MAX_MODES = 600;
constexpr int MIN_BPP = 15;

VidMode vid_modelist[MAX_MODES];
int vid_nummodes;
VidMode startup_request;

bool SameSize(const VidMode& a, const VidMode& b)
{
    return a.width == b.width && a.height == b.height;
}

bool IsUsable(const VidMode& mode)
{
    return mode.bpp >= MIN_BPP && mode.width <= MAX_MODE_SIZE && mode.height <= MAX_MODE_SIZE;
}

bool IsSmall(const VidMode& mode)
{
    return mode.width < 640 || mode.height < 480;
}

// The search starts past the window's entry, which could otherwise match a fullscreen mode of the
// same size, depth and rate.
std::optional<int> FindListed(const VidMode& mode)
{
    for (int number = STARTUP_FULLSCREEN_MODE; number < vid_nummodes; ++number) {
        if (vid_modelist[number] == mode)
            return number;
    }
    return std::nullopt;
}

// A mode that is already listed keeps its first number, and once the table is full further modes
// are dropped without a message.
void VID_AddMode(const VidMode& mode)
{
    if (vid_nummodes < MAX_MODES && !FindListed(mode))
        vid_modelist[vid_nummodes++] = mode;
}

void VID_EnumFullscreenModes(std::span<const VidMode> offered, bool small)
{
    for (const VidMode& mode : offered) {
        if (IsUsable(mode) && IsSmall(mode) == small)
            VID_AddMode(mode);
    }
}

// The requested size at the desktop's refresh rate, failing that at the saved one, failing that at any.
VidMode StartupFullscreenMode(std::span<const VidMode> offered, int saved_refresh)
{
    VidMode best = vid_desktop;
    int best_rank = 0;
    for (const VidMode& mode : offered) {
        // With a desktop at 60 Hz and a saved rate of 75, an offered 75 Hz mode ranks 2 and a
        // later 60 Hz one replaces it with 3. The strict comparison below keeps the first of
        // equals, and without a match in size and depth the desktop mode is returned.
        const int rank = mode.refresh == vid_desktop.refresh ? 3 : mode.refresh == saved_refresh ? 2 : 1;
        if (SameSize(mode, startup_request) && mode.bpp == startup_request.bpp && rank > best_rank) {
            best = mode;
            best_rank = rank;
        }
    }
    return best;
}

} // namespace

VidMode VID_WantedMode()
{
    return {FloatToInt(vid_width.value), FloatToInt(vid_height.value), FloatToInt(vid_bpp.value),
            FloatToInt(vid_refreshrate.value)};
}

void VID_SetModeCvars(const VidMode& mode, bool fullscreen)
{
    Cvar_SetValue(vid_width, static_cast<float>(mode.width));
    Cvar_SetValue(vid_height, static_cast<float>(mode.height));
    Cvar_SetValue(vid_refreshrate, static_cast<float>(mode.refresh));
    Cvar_Set(vid_fullscreen, fullscreen || vid_depthlocked ? "1" : "0");
}

void VID_InitModeList(const VidMode& wanted, std::span<const VidMode> offered)
{
    vid_modelist[WINDOWED_MODE] = {0, 0, wanted.bpp, vid_desktop.refresh};
    // Clamps the size, so a wanted 100x100 becomes 320x200. The request is copied only afterwards,
    // and StartupFullscreenMode reads that copy.
    VID_ResizeWindowedMode(wanted.width, wanted.height);
    startup_request = vid_modelist[WINDOWED_MODE];

    // Counting from here keeps the window's entry and puts the next mode at index 1. Nothing is
    // listed to compare with yet, so that entry is always filled, which VID_FindFullscreenMode
    // relies on.
    vid_nummodes = STARTUP_FULLSCREEN_MODE;
    VID_AddMode(StartupFullscreenMode(offered, wanted.refresh));
    VID_EnumFullscreenModes(offered, false);
    VID_EnumFullscreenModes(offered, true);
    if (std::none_of(offered.begin(), offered.end(), IsUsable))
        Con_PrintfNoUpdate("No fullscreen DIB modes found\n");
}

const VidMode& VID_Mode(int number)
{
    if (number < 0 || number >= vid_nummodes)
        Sys_Error("Bad video mode");
    return vid_modelist[number];
}

std::span<const VidMode> VID_FullscreenModes()
{
    return std::span(vid_modelist, vid_nummodes).subspan(STARTUP_FULLSCREEN_MODE);
}

std::optional<int> VID_FindFullscreenMode(const VidMode& wanted)
{
    if (const std::optional<int> listed = FindListed(wanted))
        return listed;

    // The variables follow the running mode in all but its depth.
    VidMode stand_in = vid_modelist[STARTUP_FULLSCREEN_MODE];
    // If 1234x700x16 was asked for on a 1920x1080x32 desktop, the variables can later read
    // 1920x1080x16. No entry need equal that, yet it means the mode at index 1.
    stand_in.bpp = startup_request.bpp;
    if (wanted == startup_request || wanted == stand_in)
        return STARTUP_FULLSCREEN_MODE;
    return std::nullopt;
}

bool VID_IsStandInMode()
{
    return vid_modenum == STARTUP_FULLSCREEN_MODE && !SameSize(vid_modelist[vid_modenum], startup_request);
}

void VID_ResizeWindowedMode(int width, int height)
{
    // VID_Mode hands out references to this entry, so a caller that needs the old size must have
    // copied it.
    vid_modelist[WINDOWED_MODE].width = std::clamp(width, MIN_MODE_WIDTH, MAX_MODE_SIZE);
    vid_modelist[WINDOWED_MODE].height = std::clamp(height, MIN_MODE_HEIGHT, MAX_MODE_SIZE);
}
