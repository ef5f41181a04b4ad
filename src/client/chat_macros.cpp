/*
 * Expands percent macros in a chat line into the player's present state. CL_ExpandChatMacros
 * copies plain characters and passes the letter after a percent sign to AppendMacro, whose helpers
 * add their text to the same static buffer. The result points into that buffer, so it lasts only
 * until the next expansion.
 */
#include "client/chat_macros.h"

#include "client/client.h"
#include "client/locations.h"
#include "client/match_clock.h"
#include "client/variables.h"
#include "foundation/text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t SOURCE_LIMIT = 100; // no more is taken once the line is this long; a macro may still run beyond
constexpr int ENOUGH_ROCKETS = 5;

char expansion[128];

void Append(std::string_view text)
{
    COM_AppendString(expansion, text);
}

void AppendStat(Stat stat)
{
    Append(COM_FormatTemp("%d", cl.stats[stat]));
}

// The dead carry nothing.
bool Carries(int item)
{
    return cl.stats[STAT_HEALTH] > 0 && (cl.items & item);
}

// Names the items that the player carries, separated by commas.
class ItemList {
public:
    void Add(int item, std::string_view word)
    {
        // An empty word leaves the item out, so a player can hide one by emptying its variable.
        if (!Carries(item) || word.empty())
            return;
        if (!empty_)
            Append(",");
        Append(word);
        empty_ = false;
    }

    bool Empty() const { return empty_; }

private:
    bool empty_ = true;
};

void AppendRocketState()
{
    // A dead player is reported as needing the launcher, because Carries is then false.
    if (!Carries(IT_ROCKET_LAUNCHER))
        Append(hv_needrl.string);
    else
        Append(cl.stats[STAT_ROCKETS] < ENOUGH_ROCKETS ? hv_needrox.string : hv_haverl.string);
}

void AppendPowerups()
{
    ItemList list;
    list.Add(IT_QUAD, hv_quad.string);
    list.Add(IT_INVULNERABILITY, hv_pent.string);
    list.Add(IT_INVISIBILITY, hv_ring.string);
}

void AppendWeapons()
{
    ItemList list;
    std::string_view words = hv_weapons.string;
    // The words are separated by colons and matched to the weapon bits in rising order. With
    // "ssg:ng" the first two weapons have names, and the later ones get empty words and go
    // unmentioned.
    for (int weapon = IT_SUPER_SHOTGUN; weapon <= IT_LIGHTNING; weapon <<= 1) {
        const std::string_view word = words.substr(0, words.find(':'));
        list.Add(weapon, word);
        // The last word has no colon after it, so the step is cut to what is left.
        words.remove_prefix(std::min(word.size() + 1, words.size()));
    }
    if (list.Empty())
        Append(hv_noweapons.string);
}

void AppendClock()
{
    constexpr int LEVEL_CLOCK_RANGE = 512 * 60;
    // The level clock starts again after 512 minutes: 30725 seconds show as 0:05. A match with 125
    // seconds left shows 2:05.
    const int seconds = CL_HasMatchClock() ? CL_MatchTimeRemaining() : FloatToInt(cl.time) % LEVEL_CLOCK_RANGE;
    Append(COM_FormatTemp("%d:%02d", seconds / 60, seconds % 60));
}

void AppendMacro(char letter)
{
    switch (letter) {
    case '%': Append("%"); break;
    case 'h': AppendStat(STAT_HEALTH); break;
    case 'a': AppendStat(STAT_ARMOR); break;
    case 'c': AppendStat(STAT_CELLS); break;
    case 'x': AppendStat(STAT_ROCKETS); break;
    case 'l': Append(LOC_GetLocation(CL_ViewEntity().origin)); break;
    case 'd': Append(LOC_GetLocation(cl.death_location)); break;
    case 'r': AppendRocketState(); break;
    case 'p': AppendPowerups(); break;
    case 'w': AppendWeapons(); break;
    case 't': AppendClock(); break;
    // An unknown letter stays as typed, with its percent sign.
    default: Append(COM_FormatTemp("%%%c", letter));
    }
}

} // namespace

const char* CL_ExpandChatMacros(const char* text)
{
    expansion[0] = '\0';
    for (; *text && std::strlen(expansion) < SOURCE_LIMIT; text++) {
        // A percent sign at the very end has no letter to go with it and is copied as it is.
        if (text[0] == '%' && text[1])
            AppendMacro(*++text);
        else
            Append({text, 1});
    }
    return expansion;
}
