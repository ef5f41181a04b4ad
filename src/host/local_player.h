// What the server, the network layer and the game logic may know of, or ask of, the player at this machine.
#pragma once

// Whether keys go to the game rather than to a menu, the console or the chat line.
bool Host_KeysGoToGame();
