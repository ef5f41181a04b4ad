/*
 * Drives the screen through console commands and client globals, then checks computed rectangles
 * and angles or reads text, pictures and colours back from drawn frames. Tests start with
 * BootScreen, and those that need a level call EnterLevel after it. Constructing a Frame draws the
 * screen anew, so the number of frames taken matters wherever a timer or counter runs. The tests
 * move realtime, cl.time and host_frametime by hand; the modal question is timed by the system
 * clock instead.
 */
#include "frame.h"

#include "client/client.h"
#include "foundation/console.h"
#include "models/draw.h"
#include "platform/video.h"
#include "sys/clock.h"
#include "ui/console_view.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"
#include "ui/screen.h"
#include "ui/status_bar.h"
#include "ui/view_rect.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;

namespace {

// Each press is followed at once by its release, so no key is still down when the next one comes.
void Type(std::string_view text)
{
    for (const char key : text) {
        Key_Event(key, key, true);
        Key_Event(key, key, false);
    }
}

} // namespace

TEST(ViewRectangle, FollowsViewsizeAndTheStatusBar)
{
    BootScreen();
    // The cases run in order and build on one another. A viewsize of 200 is cut to the largest
    // step, as the sizedown after it shows by returning to the result of the sizeup. A viewsize of
    // 10 gives 192 of 640, which is 30 percent. With cl_sbar 0.5 the view is centred on the full
    // height, so y is (480 - 144) / 2 = 168 and no longer (432 - 144) / 2 = 144.
    const struct {
        const char* settings;
        std::array<int, 5> expected; // x, y, width, height, status bar lines
    } cases[] = {
        {"viewsize 100", {0, 0, 640, 432, 48}},    {"sizeup", {0, 0, 640, 456, 24}},
        {"viewsize 200", {0, 0, 640, 480, 0}},     {"sizedown", {0, 0, 640, 456, 24}},
        {"viewsize 50", {160, 96, 320, 240, 48}},  {"viewsize 10", {224, 144, 192, 144, 48}},
        {"cl_sbar 0.5", {224, 168, 192, 144, 48}}, {"viewsize 100", {0, 0, 640, 480, 48}},
    };
    for (const auto& [settings, expected] : cases) {
        support::Run(settings);
        SCR_UpdateScreen();
        const VRect& view = r_refdef.vrect;
        EXPECT_EQ((std::array{view.x, view.y, view.width, view.height, sbar_lines}), expected) << settings;
    }
}

// The three indicators are the first pictures that the screen takes, in their order.
TEST(Indicators, AreLoadedSideBySideAtStart)
{
    BootScreen();
    const Pic *ram = Draw_PicFromWad("ram"), *net = Draw_PicFromWad("net"), *turtle = Draw_PicFromWad("turtle");
    // An equal texture and top edge put the pictures in one row of a shared texture.
    for (const Pic* icon : {net, turtle})
        EXPECT_TRUE(icon->texnum == ram->texnum && icon->tl == ram->tl);
    EXPECT_LT(ram->sl, net->sl);
    EXPECT_LT(net->sl, turtle->sl);
}

TEST(ViewRectangle, AWideScreenSeesMoreToTheSides)
{
    BootScreen();
    // A fov of 90 is meant for 4:3, where the height gets 2 * atan(3/4) = 73.7 degrees. At 16:9
    // the height keeps that angle and the width grows to 2 * atan(0.75 * 16/9) = 106.3. Settings
    // of 5 and 175 are held at 10 and 170. In the last case the bar takes all 48 lines, and 179.5
    // is the angle for a view 320 wide and 1 high, 2 * atan(240).
    const struct {
        int width, height;
        const char* settings;
        float fov_x, fov_y;
    } cases[] = {
        {1280, 720, "viewsize 120", 106.3f, 73.7f}, {1280, 720, "viewsize 50", 106.3f, 73.7f},
        {1024, 768, "viewsize 120", 90, 73.7f},     {1024, 768, "fov 5", 10, 7.5f},
        {1024, 768, "fov 175", 170, 166.7f},        {320, 48, "fov 90; viewsize 100", 179.5f, 73.7f}, // all status bar
    };
    for (const auto& [width, height, settings, fov_x, fov_y] : cases) {
        support::Run(settings);
        // The size is written straight into the globals and SCR_CalcRefdef called directly, so no
        // frame is drawn at these sizes.
        vid.width = scr_glwidth = width;
        vid.height = scr_glheight = height;
        SCR_CalcRefdef();
        EXPECT_NEAR(r_refdef.fov_x, fov_x, 0.1) << settings;
        EXPECT_NEAR(r_refdef.fov_y, fov_y, 0.1) << settings;
    }
    EXPECT_EQ(support::FatalErrorOf([] { SCR_CalcFov(180, 4, 3); }), "Bad fov: 180.000000");
}

TEST(Screen, NoPixelIsLeftFromAnEarlierFrame)
{
    BootScreen(320, 240, {"-conhide"});
    EXPECT_EQ(Frame().UndrawnPixels(), 0) << "without a level or a console";

    EnterLevel();
    for (const std::string bar : {"0", "0.5", "1"}) {
        // The sizes include both sides of the steps at which the bar loses lines, and 79.8, which
        // makes a width of 255.36 out of 320.
        for (const std::string size : {"30", "79.8", "90", "100", "110", "120"}) {
            support::Run(std::string("cl_sbar ").append(bar).append("; viewsize ").append(size));
            const Frame frame;
            EXPECT_EQ(frame.UndrawnPixels(scr_vrect), 0) << bar << " " << size;
        }
    }
}

// Each layer covers those drawn before it: the crosshair, the console, the download bar, the menu.
TEST(Screen, LayersFollowTheirOrder)
{
    BootScreen();
    EnterLevel();
    constexpr int BAR_X = 320, BAR_Y = 12, BAR_COLOR = 98;

    support::Run("crosshair 1");
    // The view is 640 by 432, so its centre is (320, 216); a character of 8 by 8 centred there
    // starts at (316, 212).
    EXPECT_EQ(Frame().Text(316, 212, 1), "+");
    Con_ToggleConsole_f();
    const Frame console;
    EXPECT_NE(console.Text(316, 212, 1), "+") << "under the console";
    EXPECT_FALSE(console.HasColor(BAR_X, BAR_Y, BAR_COLOR));

    cls.webdownload = true;
    cls.download_percent = 0.25;
    EXPECT_TRUE(Frame().HasColor(BAR_X, BAR_Y, BAR_COLOR)) << "over the console";
    Menu_Main_f();
    EXPECT_FALSE(Frame().HasColor(BAR_X, BAR_Y, BAR_COLOR)) << "under the menu";
    cls.webdownload = false;
}

TEST(Screen, CentrePrintsAreCentredCutAndTimed)
{
    BootScreen();
    EnterLevel();
    const std::string forty = "0123456789012345678901234567890123456789";

    // Text of up to four lines starts at 35 percent of the height, 168. "one" is 24 pixels wide
    // and so starts at (640 - 24) / 2 = 308. Lines are cut after 40 characters, hence the blank
    // expected as the 41st.
    SCR_CenterPrint(("one\n" + forty + "overflow\n\nfour").c_str());
    const Frame short_text;
    EXPECT_EQ(short_text.Text(308, 168, 3), "one");
    EXPECT_EQ(short_text.Text(160, 176, 41), forty + " ");
    EXPECT_EQ(short_text.Text(304, 192, 4), "four");

    // Four line breaks make five lines, and such longer text starts at 48 instead.
    SCR_CenterPrint("high\n\n\n\n");
    EXPECT_EQ(Frame().Text(304, 48, 4), "high");
    support::Run("cl_scoreboard_clean 1; +showscores");
    EXPECT_EQ(Frame().Text(304, 48, 4), "    ");
    support::Run("-showscores");
    // With frames of one second, the text survives one more frame and has run out by the next.
    host_frametime = 1;
    EXPECT_EQ(Frame().Text(304, 48, 4), "high");
    EXPECT_EQ(Frame().Text(304, 48, 4), "    ");

    // The finale types its text out, and keeps it.
    cl.intermission = INTERMISSION_FINALE;
    cl.time = 10;
    SCR_CenterPrint("ab\ncdef");
    // After 0.4 seconds four letters are out, "ab" and "cd". The second line is already placed by
    // its full width, so "cd" stands at 304 and does not shift as "ef" follows.
    cl.time += 0.4;
    EXPECT_EQ(Frame().Text(304, 176, 4), "cd  ");
    cl.time += 100;
    scr_centertime_off = 0;
    EXPECT_EQ(Frame().Text(304, 176, 4), "cdef");
}

TEST(Screen, ReadOutsAndWarnings)
{
    BootScreen();
    EnterLevel();
    support::Run("hv_drawfps 1; show_speed 1; showturtle 1; crosshair 0");

    // Twenty frames in half a second make the rate of 40 that is expected below.
    const auto half_a_second_later = [] {
        realtime += 0.5;
        host_framecount += 20;
        return Frame();
    };
    // The speed is horizontal: the root of 30 * 30 + 40 * 40 is 50, and the 900 upwards does not
    // count.
    cl.velocity = {30, -40, 900};
    host_frametime = 0.1;
    // One slow frame is not enough for the turtle; it takes several in a row, which the loop below
    // supplies.
    EXPECT_FALSE(half_a_second_later().Shows(0, 0, "turtle"));
    for (int frame = 0; frame < 5; frame++)
        half_a_second_later();

    cl.paused = PAUSED_BY_SERVER;
    const Frame slow;
    EXPECT_EQ(slow.Text(592, 8, 3), Alt(" 50"));
    EXPECT_EQ(slow.Text(592, 16, 3), " 40");
    EXPECT_TRUE(slow.Shows(0, 0, "turtle"));
    EXPECT_TRUE(slow.Shows(64, 0, "net"));
    EXPECT_TRUE(slow.Shows(256, 200, "gfx/pause.lmp"));

    host_frametime = 0.01;
    // The loop moved realtime on by seconds without a message, which brought up the net picture. A
    // message dated now removes it, as a single fast frame removes the turtle.
    cl.last_received_message = float(realtime);
    const Frame recovered;
    EXPECT_FALSE(recovered.Shows(0, 0, "turtle"));
    EXPECT_FALSE(recovered.Shows(64, 0, "net"));

    cls.webdownload = true;
    cls.download_percent = 0.25;
    const Frame downloading;
    EXPECT_EQ(downloading.Text(512, 8, 15), Alt("download: 25.0%"));
    // At 25 percent, colour 8 ends and colour 98 begins at x 124.
    EXPECT_TRUE(downloading.HasColor(123, 10, 8));
    EXPECT_TRUE(downloading.HasColor(124, 10, 98));
}

TEST(Screen, TheLoadingPlaqueFreezesItForAMinuteAtMost)
{
    BootScreen();
    SCR_BeginLoadingPlaque();
    EXPECT_FALSE(scr_disabled_for_loading) << "outside a level the console shows the progress";

    EnterLevel();
    SCR_BeginLoadingPlaque();
    // The steps add up: still frozen after 59 seconds, released at 61.
    for (const auto& [seconds, frozen] : {std::pair{59, true}, {2, false}}) {
        realtime += seconds;
        SCR_UpdateScreen();
        EXPECT_EQ(scr_disabled_for_loading, frozen);
    }
}

TEST(Screen, AQuestionIgnoresKeysFromBeforeAndTimesOut)
{
    BootScreen();
    // This key comes before the question, so it must not count as a yes; the question runs into
    // its limit of 0.2 seconds and returns false.
    Type("y");
    const double asked = Sys_Seconds();
    EXPECT_FALSE(SCR_ModalMessage("Well?", 0.2f));
    EXPECT_GE(Sys_Seconds() - asked, 0.2);

    Type("\x1b");
    EXPECT_EQ(menu_state, MENU_MAIN) << "the keyboard is given back";
}

TEST(Screenshot, HoldsTheCurrentFrameUnderTheFirstFreeName)
{
    // The odd width makes rows of 641 * 3 = 1923 bytes, not a multiple of four, so padding at the
    // ends of rows would change the file size checked below.
    BootScreen(641, 480);
    support::WriteGameFile("kerfu0000.tga", "taken");
    cls.webdownload = true; // paints the top rows in a known colour, which no earlier frame has
    EXPECT_THAT(support::Run("screenshot"), HasSubstr("Wrote kerfu0001.tga\n"));

    const std::string file = support::ReadGameFile("kerfu0001.tga");
    ASSERT_EQ(file.size(), 18 + 1923 * 480u);
    EXPECT_EQ(file.substr(0, 18), std::string("\0\0\2\0\0\0\0\0\0\0\0\0\x81\2\xe0\1\x18\0", 18));
    // Rows are stored from the bottom up, so the last three bytes are the top right pixel, in the
    // order blue, green, red.
    const uint8_t* color = host_basepal + 3 * 98;
    EXPECT_EQ(file.substr(file.size() - 3), (std::string{char(color[2]), char(color[1]), char(color[0])}));

    // A directory under the next name does not count as a taken file, but cannot be opened for
    // writing either.
    std::filesystem::create_directory(support::GamePath("kerfu0002.tga"));
    EXPECT_THAT(support::Run("screenshot"), testing::EndsWith("Error: Couldn't write kerfu0002.tga\n"));
}

TEST(ConsoleView, SlidesScrollsAndFollowsTheCursor)
{
    BootScreen(320, 240);
    EnterLevel();
    // The console moves 400 * 0.5 / 2 = 100 lines in the first frame, as the time scale is divided
    // out. The second frame stops at half the screen, 120.
    support::Run("scr_conspeed 400; host_timescale 2; toggleconsole");
    host_frametime = 0.5;
    SCR_UpdateScreen();
    EXPECT_EQ(scr_con_current, 100);

    Con_Printf("older\nnewer\n");
    // The prompt and 40 letters exceed the 38 columns, so the line scrolls to its last 37 letters
    // and the cursor, which is one of two characters.
    Type("abcdefghijklmnopqrstuvwxyz0123456789ABCD");
    const Frame down;
    EXPECT_EQ(scr_con_current, 120);
    EXPECT_EQ(down.Text(8, 96, 5), "newer");
    EXPECT_THAT(down.Text(8, 104, 38), testing::MatchesRegex("defghijklmnopqrstuvwxyz0123456789ABCD[\x0a\x0b]"));

    con_backscroll = 1;
    EXPECT_EQ(Frame().Text(8, 96, 5), "older");

    support::Run("toggleconsole; toggleconsole");
    EXPECT_EQ(Frame().Text(8, 104, 1), "]") << "closing empties the line";
    support::Run("disconnect; toggleconsole");
    EXPECT_EQ(menu_state, MENU_MAIN) << "there is no game to return to";
}

TEST(ConsoleView, NotifyLinesExpireAndTheChatLineWraps)
{
    BootScreen(320, 240);
    EnterLevel();
    Con_Printf("first\n");
    realtime += 2;
    Con_Printf("second\nthird\n");
    EXPECT_EQ(Frame().Text(8, 0, 5), "first");
    // "first" is now four seconds old and gone, while "second", at two seconds, moves up to the
    // top row.
    realtime += 2;
    EXPECT_EQ(Frame().Text(8, 0, 6), "second");

    support::Run("con_notifylines 1; messagemode2");
    Type("abcdefghijklmnopqrstuvwxyz012");
    const Frame chat;
    EXPECT_EQ(chat.Text(8, 0, 5), "third");
    // A row holds 38 characters: the prompt of 11 and 27 typed ones. The other two continue at 8 +
    // 11 * 8 = 96, under the first typed letter.
    EXPECT_EQ(chat.Text(8, 8, 39), "(say team):abcdefghijklmnopqrstuvwxyz0 ");
    EXPECT_EQ(chat.Text(96, 16, 2), "12");
}
