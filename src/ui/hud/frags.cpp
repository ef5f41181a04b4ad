/*
 * Shows the leading players or teams in small boxes, and the match clock beside them if hv_timer
 * asks for it. Sbar_DrawFrags decides on the clock first, since it leaves room for fewer boxes,
 * then takes the ranking's first entries in order.
 */
#include "ui/hud/frags.h"

#include "client/client.h"
#include "client/match_clock.h"
#include "foundation/text.h"
#include "models/draw.h"
#include "ui/hud/drawing.h"
#include "ui/hud/ranking.h"
#include "ui/status_bar.h"
#include "ui/text.h"

#include <algorithm>

namespace {

constexpr int CLOCK_LENGTH = 6;
constexpr int MAX_BOXES = 4;
constexpr int MAX_BOXES_BESIDE_CLOCK = 2;

const char* MinutesAndSeconds(int seconds)
{
    // 754 seconds give " 12:34", the six characters that DrawClock has room for.
    return COM_FormatTemp("%3d:%02d", seconds / 60, seconds % 60);
}

void DrawClock()
{
    const ClockText clock = Sbar_MatchClock();
    const auto draw = clock.urgent ? UI_DrawAltString : Draw_String;
    draw(Sbar_X(260), Sbar_Y(-SBAR_HEIGHT), clock.text.substr(0, CLOCK_LENGTH));
}

void DrawBox(int place, const RankingEntry& entry)
{
    const int x = Sbar_X(194 + 32 * place);
    const int y = Sbar_Y(-SBAR_HEIGHT);

    Sbar_DrawColors(x, y + 1, 28, 4, 3, entry.colors);
    Draw_String(x + 2, y, Sbar_CounterText(entry.frags));
    if (entry.own) {
        Draw_Character(x - 4, y, GLYPH_LEFT_BRACKET);
        Draw_Character(x + 22, y, GLYPH_RIGHT_BRACKET);
    }
}

} // namespace

ClockText Sbar_MatchClock()
{
    if (cl.match_minutes == SUDDEN_DEATH)
        return {"    SD", true};
    // The remainder by 512 * 60 keeps the minutes at 511 or less, so three digits are enough.
    if (cl.match_minutes == 0 && cl.match_seconds == 0)
        return {MinutesAndSeconds(FloatToInt(cl.time) % (512 * 60)), false};
    // Seconds from MATCH_COUNTDOWN upward carry a countdown: 5 above it shows -0:05.
    if (cl.match_seconds >= MATCH_COUNTDOWN)
        return {COM_FormatTemp(" -0:%02d", cl.match_seconds - MATCH_COUNTDOWN), false};

    const int remaining = CL_MatchTimeRemaining();
    return {MinutesAndSeconds(remaining), remaining / 60 == 0};
}

void Sbar_DrawFrags()
{
    const bool with_clock = hv_timer.value != 0 && cl.match_minutes != NO_MATCH_CLOCK;
    if (with_clock)
        DrawClock();

    const Ranking ranking = hv_teamscores.value != 0 && cl.teamgame ? Sbar_SortTeams() : Sbar_SortFrags();
    // Beside the clock, a third box would start at 194 + 64 = 258 and run into the clock at 260.
    const int boxes = std::min(ranking.count, with_clock ? MAX_BOXES_BESIDE_CLOCK : MAX_BOXES);
    for (int place = 0; place < boxes; place++)
        DrawBox(place, ranking.entries[place]);
}
