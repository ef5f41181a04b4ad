// Passing console commands on to the server.
#pragma once

// Sends the command being executed to the server, with the macros of a chat line expanded. Also the command "cmd".
void Cmd_ForwardToServer();

// Adds a command line to the reliable message. One that does not fit is dropped, with a message.
void CL_SendStringCommand(const char* text);
