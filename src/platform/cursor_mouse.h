// The mouse read through the desktop's pointer: its distance from the window's centre, to which it is then put back.
#pragma once

#include "os/cursor.h"

// Notes the desktop's pointer acceleration, the first time that it can be read.
void IN_InitCursorMouse();

void IN_GrabCursorMouse();
void IN_ReleaseCursorMouse();

void IN_AccumulateCursorMouse();

// All motion since the last reading.
os::Point IN_ReadCursorMouse();

// Drops what has not been read.
void IN_CenterCursorMouse();
