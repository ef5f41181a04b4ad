// Vertical sync: whether a buffer swap waits for the display.
#pragma once

// Needs the GL context.
void VID_InitVsync();

// The interval is set again before the next swap.
void VID_VsyncChanged();

void VID_SwapBuffers();
