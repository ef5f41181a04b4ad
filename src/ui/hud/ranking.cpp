/*
 * Builds sorted lists of players or teams from the client's scores. Both sorts feed Insert one
 * entry at a time and mark the viewer's own entry, found through Sbar_ViewerScore.
 */
#include "ui/hud/ranking.h"

#include "client/client.h"

namespace {

// Teams are sorted into the same fixed array as players, so they must fit it.
static_assert(MAX_TEAMS <= MAX_SCOREBOARD);

void Insert(Ranking& ranking, const RankingEntry& entry)
{
    int place = ranking.count++;
    // The strict comparison keeps equals in order: a 5 added to 5, 3 moves only the 3 and lands
    // second.
    for (; place > 0 && ranking.entries[place - 1].frags < entry.frags; place--)
        ranking.entries[place] = ranking.entries[place - 1];
    ranking.entries[place] = entry;
}

// A player's team is told by the bottom colour.
bool SameTeam(int colors, int other_colors)
{
    return (colors & 0x0f) == (other_colors & 0x0f);
}

} // namespace

Ranking Sbar_SortFrags()
{
    Ranking ranking;
    for (int slot = 0; slot < cl.maxclients; slot++) {
        const Scoreboard& player = cl.scores[slot];
        // A slot without a name is left out.
        if (player.name[0])
            Insert(ranking, {player.frags, player.colors, &player == Sbar_ViewerScore(), &player});
    }
    return ranking;
}

Ranking Sbar_SortTeams()
{
    const Scoreboard* viewer = Sbar_ViewerScore();

    Ranking ranking;
    for (const TeamScore& team : cl.teamscores) {
        if (team.colors)
            Insert(ranking, {team.frags, team.colors, viewer && SameTeam(team.colors, viewer->colors), nullptr});
    }
    return ranking;
}

const Scoreboard* Sbar_ViewerScore()
{
    // Entity numbers of players start at 1, so entity 1 owns slot 0.
    return cl.viewentity >= 1 && cl.viewentity <= cl.maxclients ? &cl.scores[cl.viewentity - 1] : nullptr;
}
