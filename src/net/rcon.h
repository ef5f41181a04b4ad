// The remote console: running a command for someone far away, and asking a server to run one.
#pragma once

#include "foundation/cvar.h"

extern Cvar rcon_password;
extern Cvar rcon_server;

// Adds text to the reply while a remote command runs and the reply has room; otherwise does nothing.
void Rcon_AppendOutput(const char* text);

// Names the server that `rcon` addresses while rcon_server is empty and the client is connected.
void Rcon_SetDefaultServer(const char* host);
