// Keeps the desktop's keyboard shortcuts from pulling the player out of the game. Each program links one of the
// variants in guard/.
#pragma once

// Both may be called any number of times.
void IN_DisableSystemKeys();
void IN_RestoreSystemKeys();
