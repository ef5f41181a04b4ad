// Commands for testing a game: the cheats, running a game-logic function, and viewing models.
#pragma once

// Whether the last `noclip` switched it on; the view does not drift back to level then.
extern bool host_noclipping;

void Host_God_f();
void Host_Notarget_f();
void Host_Noclip_f();
void Host_Fly_f();
void Host_Give_f();
void Host_Kcexec_f();

// These act on the map's entity of class "viewthing".
void Host_Viewmodel_f();
void Host_Viewframe_f();
void Host_Viewnext_f();
void Host_Viewprev_f();
