// The parts of the sample game, each of which adds its files to the pack.
#pragma once

#include "gamedata/pack.h"

void AddScripts(gamedata::Pack& pack);
void AddSounds(gamedata::Pack& pack);
void AddModels(gamedata::Pack& pack);
void AddStartMap(gamedata::Pack& pack);
void AddFoundryMap(gamedata::Pack& pack);

// Precaches every model and sound that the pack holds by then.
void AddGameLogic(gamedata::Pack& pack);
