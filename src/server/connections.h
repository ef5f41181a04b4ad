// Taking new clients into their slots, and the greeting that starts a sign-on.
#pragma once

struct Client;

// Tells the client which level runs and what it must load. Sent on connecting, and again with every new level.
void SV_SendServerInfo(Client& client);
