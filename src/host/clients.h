// Printing to the local server's clients, dropping one, and shutting the server down.
#pragma once

struct Client;

// The slot being served. Every loop over the clients moves it, the drop and the shutdown included.
extern Client* host_client;

// Set while a Blavik proxy is connected.
extern bool net_blavikconnected;

[[gnu::format(printf, 1, 2)]] void Host_ClientPrintf(const char* format, ...);

// Reaches the spawned clients only.
[[gnu::format(printf, 1, 2)]] void Host_BroadcastPrintf(const char* format, ...);

// Has host_client run the text in its console.
[[gnu::format(printf, 1, 2)]] void Host_ClientStuffText(const char* format, ...);

// Frees host_client's slot. With `crash`, neither the client nor the game logic is told.
void Host_DropClient(bool crash);

// Flushes what it can, drops everybody, and zeroes sv and the slots.
void Host_ShutdownServer(bool crash);
