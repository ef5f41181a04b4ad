// The multiplayer corner of the inventory row: the leaders' frags and the match clock.
#pragma once

#include <string_view>

void Sbar_DrawFrags();

struct ClockText {
    std::string_view text; // valid as long as a COM_FormatTemp result
    bool urgent;           // shown in the alternate colour
};

// The match clock, or the level's time if the server keeps none.
ClockText Sbar_MatchClock();
