// What a server might say, for seeds: every kind of message at least once.
#pragma once

#include "target.h"

namespace fuzz {

using Messages = std::vector<ByteWriter>;

// Indexes of the models that the greeting lists.
enum ListedModel { WORLD = 1, DOOR, PLAYER, ROCKET, SPRITE };

// From the greeting to the first frame in the small level.
Messages Signon();

// A frame in which a player, a static entity, a missile and the weapon all have the model.
ByteWriter Parade(float time, ListedModel model, int frame, int skin);

// Each goes on from Signon().
std::vector<Messages> Broadcasts();

Bytes DemoOf(const Messages& after_signon);

// Plays the file to its end, or for a few seconds.
void WatchDemo(Input file);

} // namespace fuzz
