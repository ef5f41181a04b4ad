/*
 * Draws the level's tally and the deathmatch ranking in a large and a small form.
 * Sbar_DrawScoreboard shows the tally in any game and adds the large ranking in deathmatch. Both
 * rankings are sorted anew at each drawing by Sbar_SortFrags and share DrawFragCount. The large
 * one also sends its requests to the server while it is being drawn, so they stop when it is off
 * the screen.
 */
#include "ui/hud/scoreboard.h"

#include "client/client.h"
#include "client/forward.h"
#include "foundation/text.h"
#include "host/ip_log.h"
#include "host/variables.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/hud/drawing.h"
#include "ui/hud/ranking.h"
#include "ui/menu/widgets.h"
#include "ui/readouts.h"
#include "ui/screen.h"
#include "ui/status_bar.h"
#include "ui/text.h"

#include <algorithm>

namespace {

// In seconds of cl.time.
constexpr double REQUEST_INTERVAL = 5;
constexpr int COLORS_WIDTH = 40;
constexpr int MINI_OVERLAY_MIN_WIDTH = 512;

// Stands under whichever read-outs are on.
void DrawSkill()
{
    constexpr std::string_view LABEL = "skill: ";
    constexpr std::string_view NAMES[] = {"easy", "normal", "hard", "nightmare"};

    // The clamp keeps an out-of-range skill inside the table: 7 reads as nightmare and -1 as easy.
    const std::string_view name = NAMES[std::clamp(FloatToInt(skill.value), 0, 3)];
    const int name_x = vid.width - 24 - UI_TextWidth(name);
    // Each read-out that is on moves the label down by one line, so with both on it stands two
    // lines below READOUT_TOP.
    const int y = READOUT_TOP + ((hv_drawfps.value != 0) + (show_speed.value != 0)) * CHARACTER_SIZE;
    Draw_String(name_x - UI_TextWidth(LABEL), y, LABEL);
    UI_DrawAltString(name_x, y, name);
}

void Sbar_SoloScoreboard()
{
    if (!cls.demoplayback && cl.gametype != GAME_DEATHMATCH)
        DrawSkill();

    const int seconds = FloatToInt(cl.time);
    Sbar_DrawString(8, 4, COM_FormatTemp("Monsters:%3i /%3i", cl.stats[STAT_MONSTERS], cl.stats[STAT_TOTALMONSTERS]));
    Sbar_DrawString(8, 12, COM_FormatTemp("Secrets :%3i /%3i", cl.stats[STAT_SECRETS], cl.stats[STAT_TOTALSECRETS]));
    // The seconds are printed as two separate digits to keep the leading zero: 125 seconds become
    // 2, 0 and 5, shown as 2:05.
    Sbar_DrawString(184, 4, COM_FormatTemp("Time :%3i:%i%i", seconds / 60, seconds % 60 / 10, seconds % 10));
    // Half the width is taken off to centre the name on 232.
    Sbar_DrawString(232 - UI_TextWidth(cl.levelname) / 2, 12, cl.levelname);
}

// Sends the command once more than REQUEST_INTERVAL has passed since the last time. The caller's
// variable holds that time, so pings and addresses wait independently of each other.
void RequestWhenDue(const char* command, double& last_request)
{
    if (cl.time - last_request <= REQUEST_INTERVAL)
        return;

    CL_SendStringCommand(command);
    last_request = cl.time;
}

// The count over the player's colours, in brackets for the viewer.
void DrawFragCount(int x, int y, const RankingEntry& entry)
{
    // The count starts one character in, which leaves the first place free for the left bracket.
    Draw_String(x + CHARACTER_SIZE, y, Sbar_CounterText(entry.frags));
    if (entry.own) {
        Draw_Character(x, y, GLYPH_LEFT_BRACKET);
        Draw_Character(x + COLORS_WIDTH - CHARACTER_SIZE, y, GLYPH_RIGHT_BRACKET);
    }
}

int FirstPlaceAroundViewer(const Ranking& ranking, int rows)
{
    for (int place = 0; place < ranking.count; place++) {
        // Puts the viewer halfway down, then keeps the window inside the list. With 10 entries and
        // 4 rows, place 5 starts at 3, place 9 at 6 and place 1 at 0. In a list shorter than the
        // rows the second bound is negative, and the outer max makes it 0.
        if (ranking.entries[place].own)
            return std::max(0, std::min(place - rows / 2, ranking.count - rows));
    }
    // A viewer who is not in the ranking gets it from the top.
    return 0;
}

} // namespace

void Sbar_DrawScoreboard()
{
    Sbar_SoloScoreboard();
    if (cl.gametype == GAME_DEATHMATCH)
        Sbar_DeathmatchOverlay();
}

void Sbar_DeathmatchOverlay()
{
    const bool with_pings = hv_scoreboard_pings.value != 0;
    if (with_pings)
        RequestWhenDue("ping\n", cl.last_ping_request);
    if (IPLog_IsOn())
        RequestWhenDue("status\n", cl.last_status_request);

    Menu_DrawTitle("gfx/ranking.lmp", 8);

    const Ranking ranking = Sbar_SortFrags();
    const int x = Menu_Left() + 80;
    const int ping_x = x - 56;
    bool any_ping = false;
    for (int place = 0; place < ranking.count; place++) {
        const RankingEntry& entry = ranking.entries[place];
        const int y = 40 + 10 * place;

        Sbar_DrawColors(x, y, COLORS_WIDTH, 4, 4, entry.colors);
        // The player is never null here, because Sbar_SortFrags sets it in each entry; the entries
        // of Sbar_SortTeams would not do. A ping of 0 is left blank.
        if (with_pings && entry.player->ping) {
            Draw_String(ping_x, y, COM_FormatTemp("%4d", entry.player->ping));
            any_ping = true;
        }
        DrawFragCount(x, y, entry);
        Draw_String(x + 64, y, entry.player->name);
    }

    // The heading waits until the loop has shown at least one ping, so it never stands over an
    // empty column.
    if (any_ping)
        UI_DrawAltString(ping_x, 30, "ping");
}

void Sbar_MiniDeathmatchOverlay()
{
    if (vid.width < MINI_OVERLAY_MIN_WIDTH || sbar_lines == 0)
        return;

    const Ranking ranking = Sbar_SortFrags();
    const int x = SBAR_WIDTH + 4;
    int place = FirstPlaceAroundViewer(ranking, sbar_lines / CHARACTER_SIZE);
    for (int y = vid.height - sbar_lines; y < vid.height - CHARACTER_SIZE && place < ranking.count;
         y += CHARACTER_SIZE) {
        const RankingEntry& entry = ranking.entries[place++];
        Sbar_DrawColors(x, y + 1, COLORS_WIDTH, 3, 4, entry.colors);
        DrawFragCount(x, y, entry);
        Draw_String(x + 48, y, entry.player->name);
    }
}
