// Pitch drift: levels the view again, to the slope of the ground, after the player has looked up or down.
#pragma once

void V_InitPitchDrift();

// Once for each frame drawn.
void V_DriftPitch();

void V_StartPitchDrift();

// Whenever the player pitches the view by hand.
void V_StopPitchDrift();
