/*
 * Walks the menus with key presses and clicks, then checks the page, the console variables or the
 * text on a freshly composed frame. Press sends each key and then runs the commands that the menu
 * queued, so their effects are in place when it returns. Page, cursor row and variables carry over
 * from one step to the next, which makes the order of the cases in a table part of the test. Pages
 * are laid out 320 wide and centred, hence the 160 added to x on a 640 screen.
 */
#include "frame.h"

#include "client/server_list.h"
#include "client/variables.h"
#include "foundation/cvar.h"
#include "net/net.h"
#include "net/udp_driver.h"
#include "platform/video.h"
#include "sys/clock.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"
#include "ui/screen.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

using testing::HasSubstr;

namespace {

// Presses keys by their names, then runs whatever they queued.
std::string Press(const std::string& names)
{
    std::istringstream words(names);
    for (std::string name; words >> name;) {
        const int key = Key_StringToKeynum(name.c_str());
        EXPECT_NE(key, KEY_NONE) << name;
        // A one-character name is also the typed character, for the text fields; longer names such
        // as ENTER type nothing.
        Key_Event(key, name.size() == 1 ? name[0] : 0, true);
        Key_Event(key, 0, false);
    }
    return support::Run("");
}

std::string Times(int count, const std::string& name)
{
    std::string names;
    while (count-- > 0)
        names += name + " ";
    return names;
}

struct VariableCase {
    std::string keys;
    const char* variable;
    double expected;
};

void ExpectVariables(const std::vector<VariableCase>& cases)
{
    for (const auto& [keys, variable, expected] : cases) {
        Press(keys);
        EXPECT_NEAR(Cvar_VariableValue(variable), expected, 1e-5) << variable << " after " << keys;
    }
}

// Makes the list count as just fetched.
void WriteServerList(int servers)
{
    std::ofstream file(support::BaseFolder() + "/liveservers.txt");
    for (int number = 0; number < servers; number++)
        file << "host" << number << "\tserver " << number << " " << std::string(40, '-') << "\n";
    // Drops the list in memory and stamps it with the present time, so that the browser reads the
    // file instead of starting a fetch.
    SList_Clear();
    slist_fetch.completion_time = Sys_Seconds();
}

void Click(int x, int y)
{
    menu_mousex = x;
    menu_mousey = y;
    // The menu acts when the button comes up, so a release alone makes the click.
    Key_Event(KEY_MENU_LBUTTON, 0, false);
}

} // namespace

TEST(Menu, EveryPageIsReachedAndDrawnOnAnyScreen)
{
    BootScreen(320, 240);
    WriteServerList(3);
    const std::pair<const char*, MenuState> tour[] = {
        {"ESCAPE", MENU_MAIN},
        {"ENTER", MENU_SINGLEPLAYER},
        {"UPARROW ENTER", MENU_SINGLEPLAYER}, // there is nothing to save
        {"UPARROW ENTER", MENU_LOAD},
        {"ENTER", MENU_LOAD}, // an empty slot
        {"ESCAPE ESCAPE DOWNARROW ENTER", MENU_MULTIPLAYER},
        {"ENTER", MENU_SERVERBROWSER},
        {"ESCAPE DOWNARROW ENTER", MENU_NET},
        {"UPARROW ENTER", MENU_LANCONFIG},
        {"ENTER", MENU_GAMEOPTIONS},
        {"ESCAPE ESCAPE DOWNARROW ENTER", MENU_SETUP},
        {"HOME DOWNARROW DOWNARROW ENTER", MENU_NAMEMAKER},
        {"ESCAPE ESCAPE ESCAPE DOWNARROW ENTER", MENU_OPTIONS},
        {"ENTER", MENU_KEYS},
        {"ESCAPE UPARROW UPARROW ENTER", MENU_VIDEO},
        {"ESCAPE UPARROW ENTER", MENU_PREFERENCES},
        {"ESCAPE ESCAPE DOWNARROW ENTER", MENU_HELP},
        {"LEFTARROW", MENU_HELP},
        {"ESCAPE DOWNARROW ENTER", MENU_QUIT},
        {"x n", MENU_MAIN},
        {"ESCAPE", MENU_NONE},
    };
    // Each row starts on the page where the one before ended, so a wrong page stops the test. With
    // its empty default view, UndrawnPixels counts the whole window: a page must cover it at each
    // size.
    for (const auto& [keys, page] : tour) {
        Press(keys);
        ASSERT_EQ(menu_state, page) << keys;
        for (const auto& [width, height] : {std::pair{320, 48}, {320, 176}, {3840, 2160}}) {
            vid.width = width;
            vid.height = height;
            EXPECT_EQ(Frame().UndrawnPixels(), 0) << keys;
        }
    }
    EXPECT_EQ(key_dest, KEYDEST_GAME);
}

TEST(Menu, TogglingAndQuittingReturnToWhereTheyCameFrom)
{
    BootScreen();
    const std::pair<const char*, MenuState> steps[] = {
        {"menu_keys; togglemenu", MENU_MAIN},
        {"togglemenu", MENU_NONE},
        {"menu_quit", MENU_NONE},
        {"menu_keys; menu_quit; menu_quit", MENU_KEYS},
    };
    // In the last step the second menu_quit must not record the quit page as its own origin, or n
    // would not get back to the keys page.
    for (const auto& [commands, page] : steps) {
        support::Run(commands);
        if (menu_state == MENU_QUIT)
            Press("n");
        EXPECT_EQ(menu_state, page) << commands;
        EXPECT_EQ(menu_mousemode, page == MENU_KEYS ? MENU_MOUSE_KEYS : MENU_MOUSE_OFF) << commands;
    }
}

TEST(Menu, SlotsShowTheirComments)
{
    BootScreen(320, 240);
    // Underscores stand for blanks, and the carriage return must not be drawn: the text is 24
    // characters, so the 25th cell is blank. Slots are 8 pixels apart from y 32, and s0 has no
    // file.
    support::WriteGameFile("s1.sav", "5\r\nDeep_Well____kills:_1/_9\r\n");
    support::WriteGameFile("s2.sav", "5\n" + std::string(500, 'x'));
    support::WriteGameFile("s3.sav", "");
    support::Run("menu_load");

    const Frame frame;
    EXPECT_EQ(frame.Text(16, 32, 19), Alt("--- UNUSED SLOT ---"));
    EXPECT_EQ(frame.Text(16, 40, 25), Alt("Deep Well    kills: 1/ 9 "));
    EXPECT_EQ(frame.Text(16, 48, 38), Alt(std::string(38, 'x')));
}

TEST(Menu, ARefusedSavedGameLeavesTheScreenRunning)
{
    BootScreen(320, 240);
    EnterLevel();
    support::WriteGameFile("s0.sav", "3\nolder\n");
    support::Run("con_notifylines 1; menu_load");
    Press("ENTER");

    EXPECT_FALSE(scr_disabled_for_loading);
    EXPECT_THAT(Frame().Text(8, 0, 38), HasSubstr("Savegame is version 3"));
}

TEST(Menu, HostingSetsThePortAndTheRules)
{
    BootScreen(320, 240);
    tcpip_available = false;
    Press("ESCAPE DOWNARROW ENTER DOWNARROW ENTER");
    EXPECT_EQ(Frame().Text(52, 148, 27), "No Communications Available");

    tcpip_available = true;
    // Six backspaces clear the old port. The x is not a digit, and the fifth digit makes 65536,
    // one past the highest UDP port, so the entry has to end at the limit.
    Press("ENTER ENTER UPARROW " + Times(6, "BACKSPACE") + "6 5 x 5 3 6 5 1 ENTER DOWNARROW ENTER");
    EXPECT_EQ(host_port, 65535);

    Press("DOWNARROW " + Times(20, "RIGHTARROW"));
    const Frame at_the_limit;
    EXPECT_EQ(at_the_limit.Text(160, 56, 2), Alt("16"));
    EXPECT_EQ(at_the_limit.Text(64, 146, 21), Alt("  More than 4 players"));
    // The warning goes by realtime, so moving the clock on makes it expire.
    realtime += 5;
    EXPECT_FALSE(Frame().Reads(64, 146, Alt("  More")));

    ExpectVariables({
        {"DOWNARROW LEFTARROW", "coop", 1},
        {"DOWNARROW LEFTARROW", "teamplay", 2},
        {"DOWNARROW ENTER ENTER ENTER", "skill", 0},
        {"DOWNARROW LEFTARROW", "fraglimit", 100},
        {"RIGHTARROW", "fraglimit", 0},
        {"DOWNARROW RIGHTARROW", "timelimit", 5},
    });
    Press("DOWNARROW DOWNARROW LEFTARROW");
    EXPECT_EQ(Frame().Text(160, 128, 7), Alt("foundry"));
    Press("UPARROW LEFTARROW");
    EXPECT_EQ(Frame().Text(160, 128, 7), Alt("arena1 "));
}

TEST(Menu, SetupSendsItsChangesOnlyWhenAccepted)
{
    BootScreen();
    support::Run("name ann; color 13 0; hostname base; menu_setup");
    Press("HOME DOWNARROW x ESCAPE");
    support::Run("menu_setup");
    // The quote is refused and the semicolon taken, so "ann" becomes "an;". The host name stops
    // growing before the twentieth '!'. The colours go from 13 to 12 and from 0 to 1, packed as 12
    // * 16 + 1 = 193.
    Press("BACKSPACE \" ; UPARROW " + Times(20, "!") + "END UPARROW ENTER UPARROW LEFTARROW");
    Press("UPARROW ENTER ESCAPE END"); // to the name maker and back
    EXPECT_STREQ(cl_name.string, "ann");

    Press("ENTER");
    EXPECT_STREQ(cl_name.string, "an;");
    EXPECT_STREQ(hostname.string, "base!!!!!!!!!!!");
    EXPECT_EQ(cl_color.value, 12 * 16 + 1);
}

TEST(Menu, TheNameMakerTakesEveryGlyphThatANameCanHold)
{
    BootScreen();
    support::Run("name a; namemaker");
    // Columns are 16 pixels apart and rows 8, with the glyph in the left 8 pixels of its column; +
    // 7 hits its last pixel. Glyph 0x86 is in row 8, column 6, so the click lands at x 295, y 104.
    const auto pick = [](int glyph) { Click(160 + 32 + 16 * (glyph % 16) + 7, 40 + 8 * (glyph / 16)); };
    for (const int glyph : {0x86, int('"'), int('\n'), int('\r'), 0, 0xff, int('Z')})
        pick(glyph);
    Click(160 + 40, 72); // between two glyphs
    Click(160 + 31, 72); // left of the grid
    // The cursor is still on Z (0x5A), as the two misses must not move it. HOME goes to 0x50, and
    // LEFTARROW wraps within the row to 0x5F, the underscore.
    Press("HOME LEFTARROW ENTER \" b ESCAPE");

    EXPECT_STREQ(cl_name.string, "a\x86Z_b");
    EXPECT_EQ(key_dest, KEYDEST_GAME);
}

TEST(Menu, OptionsStayInTheirRanges)
{
    BootScreen();
    support::Run("gamma 0.55; volume 0.05; freelook 1; cl_forwardspeed 200; m_pitch 0.02; menu_options");
    // A case without DOWNARROW stays on its row: cl_backspeed, cl_upspeed and cl_sidespeed are
    // checked after successive presses on the same one. Gamma ends where it began because the
    // second step right is stopped at the limit.
    ExpectVariables({
        {Times(3, "DOWNARROW") + Times(3, "RIGHTARROW"), "viewsize", 120},
        {"DOWNARROW LEFTARROW ENTER", "fov", 91},
        {"DOWNARROW RIGHTARROW RIGHTARROW LEFTARROW", "gamma", 0.55},
        {"DOWNARROW " + Times(30, "RIGHTARROW"), "sensitivity", 21},
        {"DOWNARROW LEFTARROW", "volume", 0},
        {"DOWNARROW ENTER DOWNARROW LEFTARROW", "cl_backspeed", 400},
        {"ENTER", "cl_upspeed", 999},
        {"ENTER", "cl_sidespeed", 350},
        {"DOWNARROW ENTER", "freelook", 0},
        {"DOWNARROW ENTER", "m_pitch", -0.02},
    });
    // Rows are 8 pixels apart from y 32: 56 is the view size in row 3, and 120 the mouse direction
    // in row 11.
    const Frame frame;
    EXPECT_EQ(frame.Text(160 + 292, 56, 1), "\x83") << "the knob is at the right end";
    EXPECT_EQ(frame.Text(160 + 220, 120, 3), Alt("on "));

    // The last row is for a window only.
    vid_modestate = MODE_FULLSCREEN;
    // From row 11, five steps down wrap to row 0, which opens the keys page; with one more row
    // they would end short of it.
    Press(Times(5, "DOWNARROW") + "ENTER");
    EXPECT_EQ(menu_state, MENU_KEYS);
}

TEST(Menu, AnActionHoldsTwoKeys)
{
    BootScreen();
    support::Run("unbindall; bind a +attack; menu_keys");
    const auto keys_shown = [] { return Frame().Text(160 + 140, 48, 11); };

    Press("ENTER");
    Key_Event(KEY_MENU_RBUTTON, 0, false);
    support::Run("");
    EXPECT_EQ(keys_shown(), Alt("a or MOUSE2"));

    // A third key replaces the two that are there. The backquote is refused and ESCAPE cancels,
    // both leaving the semicolon bound, and DEL clears the action.
    const std::pair<const char*, const char*> steps[] = {{"ENTER ;", ";          "},
                                                         {"ENTER `", ";          "},
                                                         {"ENTER ESCAPE", ";          "},
                                                         {"DEL", "???        "}};
    for (const auto& [keys, shown] : steps) {
        Press(keys);
        EXPECT_EQ(keys_shown(), Alt(shown)) << keys;
    }
}

TEST(Menu, PreferencesMoveOnFromAnyState)
{
    BootScreen();
    support::Run("menu_preferences");
    const struct {
        int line;
        const char *settings, *before, *keys, *after, *variable;
        float value;
    } cases[] = {
        {2, "crosshair 2; cl_crosshaircentered 0", "on", "RIGHTARROW", "centered", "crosshair", 1},
        {3, "r_drawviewmodel 1; r_ringalpha 1", "on", "DOWNARROW LEFTARROW", "always", "r_ringalpha", 0.4f},
        {4, "r_truegunangle 0", "classic", "DOWNARROW ENTER", "fendrell", "r_truegunangle", 1},
        {5, "hv_suitblend 0.5", "deathmatch", "DOWNARROW LEFTARROW", "classic", "hv_waterblend", 1},
        {6, "cl_rollangle 0", "on", "DOWNARROW ENTER", "off", "cl_bobup", 0.5f},
        {10, "cl_keypad 0", "off", "DOWNARROW ENTER", "on", "cl_keypad", 1},
        {14, "hv_maxfps 100", "custom", "DOWNARROW DOWNARROW DOWNARROW DOWNARROW ENTER", "200 fps", "hv_maxfps", 200},
        {14, "hv_maxfps 100", "custom", "LEFTARROW", "72 fps", "hv_maxfps", 72},
        {14, "hv_maxfps 999", "custom", "RIGHTARROW", "72 fps", "hv_maxfps", 72},
        {16, "vid_consize 0.5", "custom", "DOWNARROW DOWNARROW LEFTARROW", "100%", "vid_consize", 0},
        {16, "vid_consize 2", "640 width", "RIGHTARROW", "auto", "vid_consize", -1},
        {19, "in_keymap 1", "on", "DOWNARROW DOWNARROW ENTER", "off", "in_keymap", 0},
        {2, "", "centered", "DOWNARROW ENTER", "off", "crosshair", 0},
    };
    // Values that match no choice show as custom and must step to a real one: hv_maxfps 100 goes
    // to 200 on the right and to 72 on the left. The last case has no settings, as it relies on
    // the crosshair 1 left by the first.
    for (const auto& [line, settings, before, keys, after, variable, value] : cases) {
        support::Run(settings);
        EXPECT_TRUE(Frame().Reads(380, 32 + 8 * line, Alt(before) + " ")) << before;
        EXPECT_THAT(Press(keys), testing::Not(HasSubstr("not found")));
        EXPECT_TRUE(Frame().Reads(380, 32 + 8 * line, Alt(after) + " ")) << after;
        EXPECT_FLOAT_EQ(Cvar_VariableValue(variable), value) << variable;
    }
}

TEST(Menu, TheServerListScrollsWithItsCursor)
{
    BootScreen();
    WriteServerList(20);
    support::Run("servers");
    EXPECT_FALSE(slist_fetch.active) << "the list is fresh";
    EXPECT_EQ(Frame().Text(176, 40, 39), "server 0 " + std::string(29, '-') + " ");

    const struct {
        const char *keys, *top, *address;
    } steps[] = {
        {"UPARROW END DOWNARROW", "server 5 ", "host19"},
        {"PGUP UPARROW", "server 4 ", "host4 "},
        {"HOME PGDN", "server 0 ", "host14"},
        {"PGDN", "server 5 ", "host19"},
    };
    // Fifteen rows fit and a page step is 14: from host19, PGUP goes to 5 and UPARROW to 4, which
    // scrolls the top. PGDN from 14 would reach 28 and stops at 19.
    for (const auto& [keys, top, address] : steps) {
        Press(keys);
        const Frame frame;
        EXPECT_EQ(frame.Text(176, 40, 9), top) << keys;
        EXPECT_EQ(frame.Text(248, 168, 6), Alt(address)) << keys;
    }

    EXPECT_EQ(support::Run("echo one two three"), "one two three \n") << "each word's print redraws the page";

    WriteServerList(2);
    EXPECT_EQ(Frame().Text(248, 168, 6), Alt("host1 ")) << "the list has shrunk under the cursor";

    WriteServerList(0);
    // An empty list gives the cursor no row, so END and ENTER have nothing to act on and the page
    // must stay.
    Press("END ENTER");
    EXPECT_EQ(Frame().Text(224, 64, 16), "No servers found");
}
