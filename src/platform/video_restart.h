// Changing the video mode of a running game.
#pragma once

// Applies vid_fullscreen, vid_width, vid_height, vid_bpp and vid_refreshrate.
void VID_Restart();

void VID_ForceRestart_f();
void VID_Test_f();
void VID_Unlock_f();

// The Alt+Enter toggle.
bool VID_CanToggleFullscreen();
void VID_Fullscreen();
void VID_Windowed();
