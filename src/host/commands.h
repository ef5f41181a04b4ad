// The table of the host's console commands, and quitting.
#pragma once

#include "foundation/cvar.h"

extern Cvar cl_confirmquit;

// Registers every host command but `mapname` and `writeconfig`.
void Host_InitCommands();

// Asks first when cl_confirmquit is set and the console does not have the keys.
void Host_Quit_f();

// Leaves the game, ends the local server and quits, without asking.
[[noreturn]] void Host_Quit();
