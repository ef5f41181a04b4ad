// The commands that ask a server something without connecting to it. One runs at a time, carried on by NET_Poll.
#pragma once

void NET_Test_f();  // its players
void NET_Test2_f(); // its rules
void NET_Rcon_f();  // has it run a command

// Names the server that `rcon` addresses while rcon_server is empty and the client is connected.
void Rcon_SetDefaultServer(const char* host);
