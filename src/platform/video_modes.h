// The list of video modes: the window, then the display's fullscreen modes.
#pragma once

#include "os/display.h"

#include <optional>
#include <span>

constexpr int WINDOWED_MODE = 0;
constexpr int STARTUP_FULLSCREEN_MODE = 1;

constexpr int MIN_MODE_WIDTH = 320;
constexpr int MIN_MODE_HEIGHT = 200;
constexpr int MAX_MODE_SIZE = 10000;

extern os::DisplayMode vid_desktop; // as found at start-up
extern int vid_modenum;             // the running mode
extern bool vid_depthlocked;        // the colour depth is not the desktop's, so the game cannot run in a window

// The whole-number values of vid_width, vid_height, vid_bpp and vid_refreshrate.
os::DisplayMode VID_WantedMode();

// Makes the variables ask for the mode. vid_bpp stays as it is.
void VID_SetModeCvars(const os::DisplayMode& mode, bool fullscreen);

// The first two modes get the wanted size. Where the display does not offer it, the fullscreen one is the desktop's.
void VID_InitModeList(const os::DisplayMode& wanted, std::span<const os::DisplayMode> offered);

// Fatal for a number that is not in the list.
const os::DisplayMode& VID_Mode(int number);
std::span<const os::DisplayMode> VID_FullscreenModes();

// The mode asked for at start-up is always found, if only as the one that stands in for it.
std::optional<int> VID_FindFullscreenMode(const os::DisplayMode& wanted);

// Whether the running mode stands in for a size that the display does not offer.
bool VID_IsStandInMode();

void VID_ResizeWindowedMode(int width, int height);
