// The mixer: adds up the audible channels and writes the sum to the output. Its times count output frames.
#pragma once

extern int paintedtime; // how far the mixer has written
extern int soundtime;   // how far the device has played

// Mixes from `paintedtime` up to `endtime`.
void S_PaintChannels(int endtime);
