// The display's gamma ramp: the game's while it has the display, otherwise the one found at start.
#pragma once

#include "foundation/cvar.h"

#include <cstdint>

using GammaRamp = uint16_t[3][256]; // red, green, blue

extern bool vid_hwgamma_allowed; // cleared by -gamma
extern bool vid_hwgamma;         // the game's ramp is on the display this frame
extern Cvar vid_hwgammacontrol;

// Saves the desktop's ramp. Needs the window.
void VID_Gamma_Init();

// Keeps a reference to the ramp, and shows it now and whenever vid_hwgamma comes on.
void VID_Gamma_SetRamp(const GammaRamp& ramp);

// Decides vid_hwgamma from the window's state, and swaps the ramps when that changes.
void VID_Gamma_Update();
