// What the mouse's motion does to the view and to the move.
#pragma once

#include "os/cursor.h"

struct UserCmd;

void IN_InitMouseLook();

// Once a frame, with that frame's raw motion.
void IN_MouseMove(UserCmd& cmd, os::Point motion);

// Whether the devices' vertical axis looks up and down, rather than walks.
bool IN_IsLooking();

// Whether their horizontal axis sidesteps, rather than turns.
bool IN_IsStrafing();
