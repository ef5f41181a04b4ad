// Movie capture: what the player sees and hears, written to an AVI file at a fixed frame rate.
#pragma once

#include <cstdint>
#include <span>

// Registers the commands and variables, if the libraries are there.
void Capture_Init();

// Whether frames are being captured right now; the game then advances by Capture_FrameTime a frame.
bool Capture_IsActive();
double Capture_FrameTime();

// After the frame is drawn, before it is presented.
void Capture_UpdateScreen();

// From the mixer: a block of interleaved stereo samples.
void Capture_TransferStereo16(std::span<const int16_t> samples);
// In place of the device, advances the sound clock by the screen updates since the last call; false when not active.
bool Capture_GetSoundtime();

void Capture_Stop();
void Capture_StopDemo(); // only a capture started by `capturedemo`
