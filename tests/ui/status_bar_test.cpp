/*
 * Sets client state by hand, draws a frame and checks which figures, pictures and colours the
 * status bar and scoreboards show and where. StartGame gives a level with the bar centred, while
 * StartDeathmatch adds six player slots and has the bar at the left edge, so its tests use x
 * without LEFT. State set in one step stays for the later steps of the same test. The match clock
 * alone is checked through its returned text, without drawing.
 */
#include "frame.h"

#include "client/client.h"
#include "ui/hud/frags.h"
#include "ui/hud/items.h"

#include <gmock/gmock.h>

namespace {

// Of the bar on a screen of 640 by 480, outside deathmatch.
constexpr int LEFT = 160;
// The bar fills the last 48 lines of 480: the inventory strip from 432, the main row from 456.
constexpr int MAIN_ROW = 456;
constexpr int INVENTORY_ROW = 432;
constexpr int SLOTS = 440;

// One picture expected at a place, given the items held and the weapon in hand.
struct PictureCase {
    int items;
    int active_weapon;
    int x, y;
    const char* lump;
};

// Replaces the items and the active weapon for each case; other stats and times keep what the test
// gave them.
void ExpectPictures(std::initializer_list<PictureCase> cases)
{
    for (const auto& [items, active_weapon, x, y, lump] : cases) {
        cl.items = items;
        cl.stats[STAT_ACTIVEWEAPON] = active_weapon;
        EXPECT_TRUE(Frame().Shows(x, y, lump)) << lump;
    }
}

// The arguments reach BootScreen, which is how the expansion pack tests choose their bar.
void StartGame(const support::Arguments& arguments = {})
{
    BootScreen(640, 480, arguments);
    EnterLevel();
    support::Run("r_norefresh 1");
}

// The viewer is the third player.
void StartDeathmatch(const support::Arguments& arguments = {})
{
    StartGame(arguments);
    cl.gametype = GAME_DEATHMATCH;
    cl.maxclients = 6;
    // Entities count from 1, so the viewer is cl.scores[2], "me". The unnamed second slot has the
    // most frags, so a ranking that failed to skip empty slots would show its 99 first.
    cl.viewentity = 3;
    const Scoreboard players[] = {{"ann", 5, 0x12, 0, 0},  {"", 99, 0, 0, 0},       {"me", -2, 0x44, 35, 0},
                                  {"bob", 12, 0x0d, 0, 0}, {"cy", 5, 0xdd, 120, 0}, {"dee", 7, 0x11, 0, 0}};
    std::copy(std::begin(players), std::end(players), cl.scores);
}

} // namespace

TEST(StatusBar, FiguresWarnWhenLow)
{
    StartGame();
    // The "!" stands for the warning figures, which start at 25 for health and 10 for ammunition.
    // A number too long for three places keeps its last three characters, so 1234 shows 234 and
    // INT_MIN, -2147483648, shows 648. Health stays above zero because the dead get the level's
    // tally in place of the bar.
    const struct {
        Stat stat;
        int value, x;
        const char* shown;
    } cases[] = {
        {STAT_HEALTH, 25, 136, " 25!"},    {STAT_HEALTH, 26, 136, " 26"}, {STAT_HEALTH, 1234, 136, "234"},
        {STAT_AMMO, 10, 248, " 10!"},      {STAT_AMMO, 11, 248, " 11"},   {STAT_ARMOR, -5, 24, " -5!"},
        {STAT_ARMOR, INT_MIN, 24, "648!"},
    };
    for (const auto& [stat, value, x, shown] : cases) {
        cl.stats[stat] = value;
        EXPECT_EQ(Frame().Number(LEFT + x, MAIN_ROW), shown);
    }

    cl.items = IT_INVULNERABILITY;
    cl.stats[STAT_ROCKETS] = 47;
    const Frame frame;
    // While invulnerable, the armour place shows 666 in warning figures, whatever the armour is.
    EXPECT_EQ(frame.Number(LEFT + 24, MAIN_ROW), "666!");
    EXPECT_EQ(frame.Text(LEFT + 106, INVENTORY_ROW, 3), Small(" 47"));
}

TEST(StatusBar, ShowsWhatThePlayerHolds)
{
    StartGame();
    // A weapon just picked up flashes through its pictures in tenths of a second. After 0.35
    // seconds three are complete, so the fourth, inva4, is due.
    cl.item_gettime[6] = float(cl.time - 0.35);
    // Where several items compete for one place, one wins: the third armour over the first, nails
    // over cells, and joint faces over single ones. INT_MIN has just bit 31 set, the fourth sigil,
    // and checks that the sign bit works as an item.
    ExpectPictures({
        {IT_ARMOR1 | IT_ARMOR3, 0, LEFT, MAIN_ROW, "sb_armor3"},
        {IT_NAILS | IT_CELLS, 0, LEFT + 224, MAIN_ROW, "sb_nails"},
        {0, 0, LEFT + 112, MAIN_ROW, "face1"},
        {IT_QUAD | IT_INVISIBILITY, 0, LEFT + 112, MAIN_ROW, "face_quad"},
        {IT_QUAD | IT_INVISIBILITY | IT_INVULNERABILITY, 0, LEFT + 112, MAIN_ROW, "face_inv2"},
        {IT_NAILGUN, IT_SHOTGUN, LEFT + 48, SLOTS, "inv_nailgun"},
        {IT_NAILGUN, IT_NAILGUN, LEFT + 48, SLOTS, "inv2_nailgun"},
        {IT_LIGHTNING, IT_LIGHTNING, LEFT + 144, SLOTS, "inva4_lightng"},
        {IT_KEY2, 0, LEFT + 208, SLOTS, "sb_key2"},
        {INT_MIN, 0, LEFT + 312, SLOTS, "sb_sigil4"},
    });

    cl.stats[STAT_HEALTH] = 39;
    // A time still ahead keeps the pained face showing, here the one for a health of 39.
    cl.faceanimtime = float(cl.time + 1);
    ExpectPictures({{0, 0, LEFT + 112, MAIN_ROW, "face_p4"}});

    // Without a bar, the inventory goes down the right edge.
    support::Run("cl_sbar 0");
    cl.stats[STAT_CELLS] = 200;
    ExpectPictures({{IT_ROCKET_LAUNCHER, 0, 616, 356, "inv_srlaunch"}});
    EXPECT_EQ(Frame().Text(605, 421, 3), Small("200"));
}

TEST(StatusBar, FirstExpansionPack)
{
    StartGame({"-tarvenor"});
    // Both launchers share the slot at 96, and the picture depends on which are held and which is
    // in hand.
    constexpr int BOTH_LAUNCHERS = TARVENOR_PROXIMITY_GUN | IT_GRENADE_LAUNCHER;
    ExpectPictures({
        {TARVENOR_LASER, TARVENOR_LASER, LEFT + 176, SLOTS, "inv2_laser"},
        {TARVENOR_MJOLNIR | IT_KEY1 | IT_KEY2, 0, LEFT + 200, SLOTS, "inv_mjolnir"},
        {TARVENOR_PROXIMITY_GUN, 0, LEFT + 96, SLOTS, "inv_prox"},
        {BOTH_LAUNCHERS, TARVENOR_PROXIMITY_GUN, LEFT + 96, SLOTS, "inv2_prox_gren"},
        {IT_KEY2, 0, LEFT + 209, MAIN_ROW + 12, "sb_key2"},
        {IT_QUAD, 0, LEFT + 272, SLOTS, "sb_quad"},
        {1 << 25, 0, LEFT + 304, SLOTS, "sb_eshld"},
    });

    // No full tenth of a second has passed, so the first flash picture shows.
    cl.item_gettime[4] = float(cl.time - 0.05);
    ExpectPictures({{BOTH_LAUNCHERS, 0, LEFT + 96, SLOTS, "inva1_gren_prox"}});

    support::Run("cl_sbar 0");
    ExpectPictures({{TARVENOR_MJOLNIR, 0, 616, 372, "inv_mjolnir"}, {TARVENOR_PROXIMITY_GUN, 0, 616, 308, "inv_prox"}});
}

TEST(StatusBar, SecondExpansionPack)
{
    StartDeathmatch({"-plenk"});
    // This pack gives bits its own meaning: shells are 1 << 7 here.
    ExpectPictures({
        {1 << 7, 0, 224, MAIN_ROW, "sb_shells"},
        {1 << 28, 0, 224, MAIN_ROW, "r_ammoplasma"},
        {1 << 24, 0, 0, MAIN_ROW, "sb_armor2"},
        {IT_GRENADE_LAUNCHER, 1 << 14, 96, SLOTS, "r_gren"},
        {1 << 30, 0, 304, SLOTS, "r_agrav1"},
    });

    support::Run("teamplay 4");
    // The viewer's colours are 0x44, so the lower half of the box is 4 * 16 + 8 = 0x48. The "2" is
    // the last character of the viewer's -2 frags.
    const Frame flag_game;
    EXPECT_TRUE(flag_game.HasColor(114, 476, 0x48));
    EXPECT_EQ(flag_game.Text(127, 459, 1), "2");

    // This number lies far beyond the six players, so there is no score to look up, and the plain
    // face must appear.
    cl.viewentity = MAX_EDICTS - 1; // a camera
    ExpectPictures({{0, 0, 112, MAIN_ROW, "face1"}});
}

TEST(StatusBar, MatchClock)
{
    // Without a match the clock shows the level time: 30785 seconds are 513:05, and minutes wrap
    // at 512, leaving 1:05. Seconds from 128 up mean time below zero, so 137 gives -0:09. A
    // running match counts down and rounds up: 90 - 30.5 = 59.5 shows 1:00, and 59 shows 0:59 and
    // turns urgent. A pause time replaces the current time, so 90 - 10 = 80 gives 1:20 even at
    // 500.
    const struct {
        int minutes, seconds;
        double now, paused_at;
        const char* text;
        bool urgent;
    } cases[] = {
        {254, 0, 0, 0, "    SD", true},    {0, 0, 30785.9, 0, "  1:05", false}, {5, 137, 0, 0, " -0:09", false},
        {10, 0, 0.5, 0, " 10:00", false},  {1, 30, 30.5, 0, "  1:00", false},   {1, 30, 31, 0, "  0:59", true},
        {1, 30, 500, 10, "  1:20", false},
    };
    for (const auto& [minutes, seconds, now, paused_at, text, urgent] : cases) {
        cl.match_minutes = minutes;
        cl.match_seconds = seconds;
        cl.time = now;
        cl.match_pause_time = paused_at;
        const ClockText clock = Sbar_MatchClock();
        EXPECT_EQ(clock.text, text);
        EXPECT_EQ(clock.urgent, urgent) << text;
    }
}

TEST(StatusBar, FragBoxesShareTheirCornerWithTheClock)
{
    StartDeathmatch();
    cl.match_minutes = cl.match_seconds = 0;
    cl.time = 65;
    // There is room for four boxes of 32 pixels, and the clock covers the last two. Switching it
    // off below uncovers the two scores of 5.
    EXPECT_EQ(Frame().Text(196, INVENTORY_ROW, 14), " 12   7   1:05");

    support::Run("hv_timer 0");
    EXPECT_EQ(Frame().Text(196, INVENTORY_ROW, 15), " 12   7   5   5");

    cl.teamgame = true;
    // The higher team score comes first, although its colour has the higher index.
    cl.teamscores[4] = {0x44, 3};
    cl.teamscores[13] = {0xdd, 17};
    const Frame teams;
    EXPECT_EQ(teams.Text(196, INVENTORY_ROW, 6), " 17   ");
    EXPECT_EQ(teams.Text(222, INVENTORY_ROW, 1), "\x10") << "the viewer's team is bracketed";
}

TEST(Scoreboard, RanksThePlayersAndAsksForPingsNowAndThen)
{
    StartDeathmatch();
    EXPECT_EQ(Frame().Text(324, INVENTORY_ROW, 9), "  12  bob") << "the small ranking beside the bar";

    support::Run("+showscores");
    cl.time = 100;
    SZ_Clear(cls.message);
    const Frame frame;
    // Equal frags keep the order of the slots, so "ann" precedes "cy". A ping of 0 is left blank,
    // and the viewer's score is bracketed.
    const char* const rows[] = {"         12    bob", "          7    dee", "          5    ann", " 120      5    cy ",
                                "  35   \x10 -2\x11   me "};
    for (int place = 0; place < 5; place++)
        EXPECT_EQ(frame.Text(184, 40 + 10 * place, 18), rows[place]);
    EXPECT_EQ(frame.Text(184, 30, 4), Alt("ping"));
    // Colours of 0x0d paint the upper part of bob's box 0x08 and the lower part 0xd8.
    EXPECT_TRUE(frame.HasColor(241, 41, 0x08));
    EXPECT_TRUE(frame.HasColor(241, 45, 0xd8));

    // The length is given because the text contains zeros. The frame at time 100 sent the first
    // pair of requests; 105.0 is not yet more than five seconds later, so the second pair follows
    // at 105.1.
    const std::string requests("\4ping\n\0\4status\n\0", 16);
    for (const auto& [now, sent] : {std::pair{105.0, requests}, {105.1, requests + requests}}) {
        cl.time = now;
        const Frame drawn; // drawing the scoreboard asks for the pings
        EXPECT_EQ(std::string(cls.message.data, cls.message.data + cls.message.cursize), sent);
    }
}

TEST(Scoreboard, TalliesTheLevelForTheDeadAndAtItsEnd)
{
    StartGame();
    support::Run("skill 2");
    // Zero health brings up the tally in place of the bar, even during play.
    cl.stats[STAT_HEALTH] = 0;
    cl.stats[STAT_MONSTERS] = 3;
    cl.stats[STAT_TOTALMONSTERS] = 14;
    cl.time = 125;
    const Frame dead;
    EXPECT_EQ(dead.Text(LEFT + 8, MAIN_ROW + 4, 34), "Monsters:  3 / 14     Time :  2:05");
    EXPECT_EQ(dead.Text(528, 8, 11), "skill: " + Alt("hard"));

    cl.intermission = INTERMISSION_SCORES;
    // 754 seconds are 12:34; the minutes are read as a number and the last digit as a picture.
    cl.completed_time = 754;
    const Frame end;
    EXPECT_TRUE(end.Shows(64, 24, "gfx/complete.lmp"));
    EXPECT_EQ(end.Number(160, 64), " 12");
    EXPECT_TRUE(end.Shows(266, 64, "num_4"));
    EXPECT_EQ(end.Number(160, 144) + end.Number(240, 144), "  3 14");

    support::Run("togglemenu");
    EXPECT_FALSE(Frame().Shows(64, 24, "gfx/complete.lmp"));
}
