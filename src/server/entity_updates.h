// Tells a client about the entities that it can see, as differences from their baselines.
#pragma once

struct Edict;
struct Sizebuf;

// Stops, with a console message, when the message is full.
void SV_WriteEntityUpdates(const Edict& viewer, Sizebuf& message);
