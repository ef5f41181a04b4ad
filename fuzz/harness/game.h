// The engine with the sample game and a small level, and the way back to where it stood after start-up.
#pragma once

#include "gamedata/map_builder.h"
#include "target.h"

namespace fuzz {

// One room with a little of everything that the sample game has. Both Start functions install it as "small".
gamedata::MapBuilder SmallLevel();

void StartServer();
void StartClient();

// Ends the game or the demo, and takes back pending commands, aliases and changes to variables.
void ResetGame();

// Takes the place of the game's file of that name.
void Install(const std::string& name, Input file);
Bytes GameFile(const char* name);

void RunFrames(int count);

// Follows "map" or "load" on a client. False when the player does not get into the game.
bool SignOn();

// Runs, turns and fires for a moment.
void Play();

} // namespace fuzz
