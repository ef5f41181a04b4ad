// The scoreboards: the level's tally on the status bar, and the two sizes of the deathmatch ranking.
#pragma once

void Sbar_DrawScoreboard();

// Also asks the server, now and then, for fresh ping times and addresses.
void Sbar_DeathmatchOverlay();

// The part of the ranking around the viewer, to the right of the bar, if there is room.
void Sbar_MiniDeathmatchOverlay();
