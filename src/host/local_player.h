// What the server, the network layer and the game logic may know of, or ask of, the player at this machine.
#pragma once

#include "foundation/math.h"

// Whether keys go to the game rather than to a menu, the console or the chat line.
bool Host_KeysGoToGame();

// Whether the local client is connected to a server, or plays a demo.
bool Host_ClientIsConnected();

// Draws a frame now, for those who keep the host frame waiting. Does nothing on a dedicated server.
void Host_RefreshScreen();

// Takes the centred text off the screen.
void Host_ClearCenterPrint();

// How far a view leans at that velocity, by this machine's roll variables.
float Host_StrafeRoll(const Vector3& angles, const Vector3& velocity);
