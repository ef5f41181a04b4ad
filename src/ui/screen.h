// Composes and presents the client's frames: the 3-D view, then the 2-D layers in a fixed order.
#pragma once

#include "client/view.h"
#include "foundation/cvar.h"

// Values of `viewsize`. Below the full size the view shrinks; above it the status bar does.
constexpr float VIEWSIZE_MIN = 30;
constexpr float VIEWSIZE_FULL = 100;
constexpr float VIEWSIZE_MAX = 120;
constexpr float VIEWSIZE_STEP = 10;

extern Cvar default_fov;
extern Cvar fov;
extern Cvar viewsize;
extern Cvar showturtle;
extern Cvar showpause;
extern Cvar scr_centertime;
extern Cvar scr_printspeed;
extern Cvar hv_drawfps;
extern Cvar show_speed;

extern VRect scr_vrect;                                 // the 3-D view, in 2-D screen units
extern int scr_glx, scr_gly, scr_glwidth, scr_glheight; // the drawable area, in window pixels
extern float scr_con_current;                           // console height now shown, in 2-D screen units
extern float scr_centertime_off;                        // seconds that the centre print still stays
extern bool scr_disabled_for_loading;                   // the last frame stays up until the level has loaded
extern bool scr_drawloading;                            // the frame being drawn carries the loading plaque
extern bool scr_skipupdate;                             // set by the main loop while nobody is watching

void SCR_Init();

// Draws one whole frame and swaps. A call from inside a frame (by way of a console print) is ignored.
void SCR_UpdateScreen();

// Draws a whole frame into the back buffer and leaves it there.
void SCR_ComposeFrame();

void SCR_CenterPrint(const char* text);

// Draws a last frame with the plaque, then freezes the screen until SCR_EndLoadingPlaque, or for a minute.
void SCR_BeginLoadingPlaque();
void SCR_EndLoadingPlaque();

// Blocks until y, n or Escape is pressed, or for `timeout` seconds unless that is 0. True only for y.
bool SCR_ModalMessage(const char* text, float timeout);
