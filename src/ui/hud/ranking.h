// Who leads: the players or the teams in the order of their frags.
#pragma once

#include "net/protocol.h"

struct Scoreboard;

struct RankingEntry {
    int frags;
    int colors;
    bool own;                 // the viewer, or the viewer's team
    const Scoreboard* player; // null for a team
};

// The most frags first; equals keep the order of their slots.
struct Ranking {
    RankingEntry entries[MAX_SCOREBOARD];
    int count = 0;
};

Ranking Sbar_SortFrags();
Ranking Sbar_SortTeams();

// The viewer's own line; null while the view follows something that is no player.
const Scoreboard* Sbar_ViewerScore();
