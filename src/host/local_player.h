// What the server, the network layer and the game logic may know of, or ask of, the player at this machine.
#pragma once

// Whether keys go to the game rather than to a menu, the console or the chat line.
bool Host_KeysGoToGame();

// Whether the local client is connected to a server, or plays a demo.
bool Host_ClientIsConnected();

// Draws a frame now, for those who keep the host frame waiting. Does nothing on a dedicated server.
void Host_RefreshScreen();
