// The remote console: running a command for someone far away, and sending back what it printed.
#pragma once

#include "foundation/cvar.h"

struct ControlLink;

extern Cvar rcon_password;
extern Cvar rcon_server;

// Serves the request whose fields are next in net_message.
void Rcon_AnswerRequest(const ControlLink& asker);

// Adds text to the reply while a remote command runs and the reply has room; otherwise returns false.
bool Rcon_AppendOutput(const char* text);
