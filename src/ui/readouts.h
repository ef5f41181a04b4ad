// Small things drawn over the view: warning icons, plaques, the frame rate, the speed and the download bar.
#pragma once

// The first row of read-outs at the top right.
constexpr int READOUT_TOP = 8;

void SCR_LoadIcons();

// Each of these tests its own condition, and some measure: call them once a frame.
void SCR_DrawNet();
void SCR_DrawTurtle();
void SCR_DrawPause();
void SCR_DrawFPS();
void SCR_DrawSpeed();

void SCR_DrawLoading();
void SCR_DrawDownload();
