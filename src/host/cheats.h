// Commands for testing a game: the cheats, and running a game-logic function.
#pragma once

// Whether the last `noclip` switched it on; the view does not drift back to level then.
extern bool host_noclipping;

void Host_God_f();
void Host_Notarget_f();
void Host_Noclip_f();
void Host_Fly_f();
void Host_Give_f();
void Host_Kcexec_f();
