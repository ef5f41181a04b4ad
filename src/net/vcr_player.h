// The network driver of a replay: every call gets the answer that the recorded run got. Any difference is fatal.
#pragma once

#include "net/driver.h"
#include "net/vcr.h"

extern const NetDriver VCR_DRIVER;

// Starts on the open file: makes the recorded arguments the command line.
void VCR_ReadHeader(int file);

// Sets host_time to the time of the next event, and host_frametime to the distance from there to the next frame's.
void VCR_FollowRecordedClock();

// Whether the recorded run made this call next, in the current frame.
bool VCR_ComesNext(VcrOp op);
