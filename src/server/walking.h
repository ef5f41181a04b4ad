// A player on foot: falling, wading, sliding along walls and climbing steps.
#pragma once

struct Edict;

// One frame of MOVETYPE_WALK. The caller relinks.
void SV_Physics_Walk(Edict& player);
