// The remote console: running a command for someone far away, and sending back what it printed.
#pragma once

#include "foundation/cvar.h"

struct ControlLink;

extern Cvar rcon_password;
extern Cvar rcon_server;

// Serves the request whose fields are next in net_message.
void Rcon_AnswerRequest(const ControlLink& asker);

// Adds text to the reply while a remote command runs and 64 bytes stay free after it; otherwise returns false.
bool Rcon_AppendOutput(const char* text);

// Tells the asker that a variable was set, while a remote command runs. The 64 bytes kept free are counted beyond the
// name and the value alone, so this line gets in where a printed one of the same length would not.
void Rcon_NoteVariableSet(const Cvar& variable);
