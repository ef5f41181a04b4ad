// Doors and lifts: movers that carry what stands on them, or stop for it.
#pragma once

struct Edict;

void SV_Physics_Pusher(Edict& pusher);
