// The commands say_rand0 to say_rand9, which say the lines of msgrand0.txt to msgrand9.txt in a random order.
#pragma once

// Loads the files of the current game folder, and registers a command for each that is there.
void Host_InitRandomChat();
