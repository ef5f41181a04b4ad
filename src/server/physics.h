// Moves every entity by its move type, and runs the game logic's think and touch functions on time.
#pragma once

// One frame of host_frametime seconds; advances sv.time.
void SV_Physics();
