// Writes the key bindings and the archived variables as a script.
#pragma once

// The name is relative to the game folder. An earlier file is replaced only by a complete one.
void Host_WriteConfigFile(const char* name);

// Writes config.cfg, unless start-up is unfinished or this is a dedicated server.
void Host_SaveConfig();

void Host_Writeconfig_f();
