// For commands that may be typed here or sent by a client: where they run, and who hears the answer.
#pragma once

#include "foundation/system.h"

// Passes a locally typed command on to the server, which runs it for this player; true when it did.
bool Host_ForwardIfTyped();

// Whether a command that polices the players may run here. Typed without a local server it is passed on instead;
// from a client it is refused in a deathmatch.
bool Host_AdmitAdminCommand();

// Prints to the client that sent the command, or else to the console.
void Host_ReplyPrintf(const char* format, ...) PRINTF_FORMAT(1);
