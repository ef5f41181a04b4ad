// The list of video modes: the window, then the display's fullscreen modes.
#pragma once

#include "os/display.h"

#include <optional>
#include <span>

// A mode is windowed or fullscreen by its place in the list.
using VidMode = os::DisplayMode;

constexpr int WINDOWED_MODE = 0;
constexpr int STARTUP_FULLSCREEN_MODE = 1;

constexpr int MIN_MODE_WIDTH = 320;
constexpr int MIN_MODE_HEIGHT = 200;
constexpr int MAX_MODE_SIZE = 10000;

extern VidMode vid_desktop;  // as found at start-up
extern int vid_modenum;      // the running mode
extern bool vid_depthlocked; // the colour depth is not the desktop's, so the game cannot run in a window

// The whole-number values of vid_width, vid_height, vid_bpp and vid_refreshrate.
VidMode VID_WantedMode();

// Makes the variables ask for the mode. vid_bpp stays as it is.
void VID_SetModeCvars(const VidMode& mode, bool fullscreen);

// The first two modes get the wanted size. Where the display does not offer it, the fullscreen one is the desktop's.
void VID_InitModeList(const VidMode& wanted, std::span<const VidMode> offered);

// Fatal for a number that is not in the list.
const VidMode& VID_Mode(int number);
std::span<const VidMode> VID_FullscreenModes();

// The size and the depth asked for at start-up are always found, if only as the mode that stands in for them.
std::optional<int> VID_FindFullscreenMode(const VidMode& wanted);

// Whether the running mode stands in for a size that the display does not offer.
bool VID_IsStandInMode();

void VID_ResizeWindowedMode(int width, int height);
