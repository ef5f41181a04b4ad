// Which console commands a client may run on the server, and how fast.
#pragma once

struct Client;

// Runs the line for host_client, or ignores it.
void SV_RunClientCommand(Client& client, const char* line);
