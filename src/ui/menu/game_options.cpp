// The page that sets the rules of a network game and starts it.

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/text.h"
#include "host/host.h"
#include "host/variables.h"
#include "server/server.h"
#include "ui/key_numbers.h"
#include "ui/menu/levels.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int VALUE_X = 160;
constexpr int MIN_PLAYERS = 2;
constexpr double NOTICE_SECONDS = 5;

constexpr std::string_view PLAYER_LIMIT_NOTICE[] = {
    "  More than 4 players   ",
    " requires using command ",
    "line parameters; please ",
    "   see techinfo.txt.    ",
};
// The index is the value of the teamplay variable. The first three hold for any game, the rest
// only where MaxTeamplay lets them through.
constexpr const char* TEAMPLAY_NAMES[] = {
    "Off", "No Friendly Fire", "Friendly Fire", "Tag", "Capture the Flag", "One Flag CTF", "Three Team CTF",
};
constexpr const char* SKILL_NAMES[] = {
    "Easy difficulty",
    "Normal difficulty",
    "Hard difficulty",
    "Nightmare difficulty",
};
constexpr int MAX_SKILL = std::size(SKILL_NAMES) - 1;

int cursor;
// Zero until the page is first opened; Menu_GameOptions_Enter then fills it in. It is the page's
// own choice and reaches the server only through BeginGame.
int max_players;
int episode;
// Counts within the chosen episode, so it means nothing without `episode` and must be valid for
// that episode whenever ChosenLevel is called.
int level;
double notice_until;

const MenuLevel& ChosenLevel()
{
    return Menu_Episodes()[episode].levels[level];
}

// The highest mode on offer: 6 with com_plenk, which opens the whole table, otherwise 2, "Friendly
// Fire".
int MaxTeamplay()
{
    return com_plenk ? int(std::size(TEAMPLAY_NAMES)) - 1 : 2;
}

const char* TeamplayName()
{
    const int mode = FloatToInt(teamplay.value);
    // The variable can hold a number that the page doesn't offer. Without com_plenk, a teamplay of
    // 4 is shown as "Off" rather than as a name from the far end of the table.
    return TEAMPLAY_NAMES[mode >= 0 && mode <= MaxTeamplay() ? mode : 0];
}

// Compares exactly with 0, 1 and 2. Whatever else the variable holds, be it 3, 7 or 1.5, is shown
// as the last name.
const char* SkillName()
{
    for (int choice = 0; choice < MAX_SKILL; choice++) {
        if (skill.value == float(choice))
            return SKILL_NAMES[choice];
    }
    return SKILL_NAMES[MAX_SKILL];
}

const char* LimitText(const Cvar& limit, const char* unit)
{
    return limit.value == 0 ? "none" : COM_FormatTemp("%i %s", FloatToInt(limit.value), unit);
}

// Past either end of 0..most, the variable lands on the other end.
void Cycle(const Cvar& variable, int change, int most)
{
    // The wrap goes to the end itself and drops the remainder. With steps of 10 up to 100, 95 goes
    // to 105 and so to 0, while 0 goes to -10 and so to 100.
    const float value = variable.value + float(change);
    Cvar_SetValue(variable, value > float(most) ? 0 : value < 0 ? float(most) : value);
}

void ChangeMaxPlayers(int step)
{
    // Looks at the number asked for, before it is clamped. With a limit of 4, a step up from 4
    // asks for 5: the notice starts and the number stays at 4.
    if (max_players + step > svs.maxclientslimit)
        notice_until = realtime + NOTICE_SECONDS;
    max_players = std::max(MIN_PLAYERS, std::min(max_players + step, svs.maxclientslimit));
}

void ChangeEpisode(int step)
{
    episode = Menu_Wrap(episode, step, int(Menu_Episodes().size()));
    // Episodes differ in length, so the old level might lie past the end of the new episode.
    level = 0;
}

void ChangeLevel(int step)
{
    level = Menu_Wrap(level, step, int(Menu_Episodes()[episode].levels.size()));
}

// One row of the page. Draw asks value() for the text afresh each time, so a change needs no
// redraw call. Key hands change() the sideways step, or 1 for Enter; the game type only flips and
// ignores it.
struct Line {
    int y;
    const char* label;
    const char* (*value)();
    void (*change)(int step); // null on the line that starts the game
};

// clang-format off
constexpr Line LINES[] = {
    {40, "", [] { return "begin game"; }, nullptr},
    {56, "      Max players", [] { return COM_FormatTemp("%i", max_players); }, ChangeMaxPlayers},
    {64, "        Game Type", [] { return coop.value != 0 ? "Cooperative" : "Deathmatch"; },
                              [](int) { Cvar_SetValue(coop, coop.value == 0); }},
    {72, "        Teamplay", TeamplayName, [](int step) { Cycle(teamplay, step, MaxTeamplay()); }},
    {80, "            Skill", SkillName, [](int step) { Cycle(skill, step, MAX_SKILL); }},
    {88, "       Frag Limit", [] { return LimitText(fraglimit, "frags"); },
                              [](int step) { Cycle(fraglimit, 10 * step, 100); }},
    {96, "       Time Limit", [] { return LimitText(timelimit, "minutes"); },
                              [](int step) { Cycle(timelimit, 5 * step, 60); }},
    {112, "         Episode", [] { return Menu_Episodes()[episode].title; }, ChangeEpisode},
    {120, "           Level", [] { return ChosenLevel().title; }, ChangeLevel},
};
// clang-format on

void BeginGame()
{
    // These commands wait in the buffer and run in the order in which they were added, so a
    // running game is ended before the settings for the next one are made.
    if (sv.active)
        Cbuf_AddText("disconnect\n");
    Cbuf_AddText("listen 0\n"); // so that `maxplayers` listens anew, on the chosen port
    Cbuf_AddText(COM_FormatTemp("maxplayers %u\n", max_players));
    // Put up now, since the map command is only queued and has yet to run.
    SCR_BeginLoadingPlaque();
    Cbuf_AddText(COM_FormatTemp("map %s\n", ChosenLevel().map));
}

void Draw()
{
    Menu_DrawPlaqueAndTitle("gfx/p_multi.lmp");
    Menu_DrawTextBox(152, 32, 10, 1);
    for (const Line& line : LINES) {
        Menu_PrintAlt(0, line.y, line.label);
        Menu_PrintAlt(VALUE_X, line.y, line.value());
    }
    // The map's file name, one row below the title of its level.
    Menu_PrintAlt(VALUE_X, 128, ChosenLevel().map);
    Menu_DrawCursor(144, LINES[cursor].y);

    if (realtime < notice_until)
        Menu_DrawNote(56, 138, PLAYER_LIMIT_NOTICE);
}

void Key(int key, int)
{
    const auto change = LINES[cursor].change;
    if (key == KEY_ESCAPE) {
        Menu_Net_Enter();
    } else if (key == KEY_ENTER) {
        Menu_PlayEnterSound();
        // Enter on a setting is the same as one step forward; only the line without a change
        // function starts the game.
        if (change)
            change(1);
        else
            BeginGame();
    } else if (const int step = Menu_SidewaysStep(key); step && change) {
        Menu_PlayChangeSound();
        change(step);
    } else {
        // Sideways keys also come here on the "begin game" line, which has nothing to change.
        Menu_MoveCursor(key, cursor, std::size(LINES));
    }
}

} // namespace

constexpr MenuPage GAME_OPTIONS_PAGE{Draw, Key};

void Menu_GameOptions_Enter()
{
    Menu_Open(MENU_GAMEOPTIONS);
    // The first visit takes over the server's present number. If that is 1, as after a
    // single-player game, it is too few for a network game and the limit is used instead. Later
    // visits keep what the user chose.
    if (max_players == 0)
        max_players = svs.maxclients;
    if (max_players < MIN_PLAYERS)
        max_players = svs.maxclientslimit;
}
