// The three commands by which a connecting client asks for the stages of its sign-on.
#pragma once

void Host_Prespawn_f(); // the level's baselines and statics
void Host_Spawn_f();    // a player entity, and the state of the game
void Host_Begin_f();    // the stream of updates
