// Video start-up and shutdown, the bracket around every drawn frame, and the size of the 2-D screen.
#pragma once

#include "foundation/cvar.h"

#include <cstdint>

// The virtual screen on which the console, the menus and the status bar are laid out.
struct VidDef {
    int width, height;
    int numpages;
    bool recalc_refdef; // the 3-D view must be fitted again
    int conwidth, conheight;
};

enum ModeState { MODE_UNSET = -1, MODE_WINDOWED, MODE_FULLSCREEN };

extern VidDef vid;
extern ModeState vid_modestate;
extern bool vid_initialized;
extern bool vid_contextready; // the GL context is current on the window, and no mode change is under way
extern bool vid_appactive;    // the window has the keyboard
extern bool vid_minimized;

// The mode that the next vid_restart sets.
extern Cvar vid_fullscreen, vid_width, vid_height, vid_bpp, vid_refreshrate;

extern Cvar vid_consize, vid_vsync, gl_clear, gl_ztrick;
extern Cvar _windowed_mouse; // NOLINT(bugprone-reserved-identifier): named like the variable

// Opens the window. The 768 bytes of the palette get the start-up gamma in place.
void VID_Init(uint8_t* palette);

// Gives the desktop back its mode, gamma ramp and mouse. Safe at any point of start-up.
void VID_Shutdown();

// Reports the drawable area, in window pixels.
void VID_BeginRendering(int& x, int& y, int& width, int& height);

// Presents the frame. The back buffer is undefined afterwards.
void VID_EndRendering();

// Writes the running mode back into the variables; nothing when there is none.
void VID_SyncCvars();

// Change callback of vid_consize: derives the 2-D screen from the mode's size.
void VID_Consize_f();

bool VID_IsFullscreen();
void VID_SetCaption(const char* caption);

// Frees the pointer, so that a message box can be answered.
void VID_ReleaseMouse();
