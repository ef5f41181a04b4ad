// The status bar, the scoreboards, and the intermission and finale overlays.
//
// A buffer swap keeps no pixels, so the bar is drawn afresh in every frame and need not be told of changes.
#pragma once

#include "foundation/cvar.h"

constexpr int SBAR_HEIGHT = 24; // of the main row, and of the inventory row above it

extern Cvar hv_teamscores;
extern Cvar hv_timer;
extern Cvar hv_scoreboard_pings;
extern Cvar cl_sbar;
extern Cvar cl_scoreboard_clean;

extern int sbar_lines;       // screen rows given to the bar: none, the main row, or both rows
extern bool sbar_showscores; // the scores key is held

void Sbar_Init();

// Whether the view ends above the bar, rather than showing through it.
bool Sbar_ReservesRows();

void Sbar_Draw();
void Sbar_IntermissionOverlay();
void Sbar_FinaleOverlay();
