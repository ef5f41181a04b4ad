// The commands that start, change, join and hold up a game.
#pragma once

void Host_Map_f();
void Host_Changelevel_f();
void Host_Restart_f();
void Host_Connect_f();
void Host_Reconnect_f(); // makes the local client expect a new signon
void Host_Mapname_f();
void Host_Gamedir_f();
void Host_Kill_f();
void Host_Pause_f();
