/*
 * Tests how video modes are listed, chosen, configured and changed, along with the console size,
 * palette gamma and extension lookup. Most tests need no window: BootWithoutWindow registers the
 * variables and sets a desktop mode by hand, and OFFERED takes the place of the display's own
 * list. VID_InitModeList has to run before modes are looked up, since it builds the numbered list
 * that the menu and the console size also work from. The restart test boots a real client, because
 * it has to see whether the GL context survives.
 */
#include "platform/video.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "platform/gl.h"
#include "platform/palette.h"
#include "platform/video_modes.h"
#include "platform/video_settings.h"
#include "support/engine.h"
#include "ui/key_numbers.h"
#include "ui/menu/video.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr VidMode DESKTOP = {1920, 1080, 32, 60};
// Holds what the list must cope with: a repeated mode, several refresh rates for one size, a small
// mode in the middle, a depth unlike the desktop's and an absurd width. The last two and the
// repeat must not be listed.
constexpr VidMode OFFERED[] = {
    DESKTOP,
    {1280, 720, 32, 75},
    {1280, 720, 32, 50},
    {512, 384, 32, 60},
    {800, 600, 32, 72},
    {800, 600, 32, 60},
    {800, 600, 32, 60},
    {800, 600, 8, 60},
    {20000, 1080, 32, 60},
};

// The mode logic alone, on a display that is only a list.
void BootWithoutWindow()
{
    support::BootFoundation();
    // Console commands and Cvar_SetValue in the tests work on these, so they are registered before
    // use.
    for (Cvar* variable : {&vid_fullscreen, &vid_width, &vid_height, &vid_bpp, &vid_refreshrate, &vid_consize})
        Cvar_RegisterVariable(*variable);
    vid_desktop = DESKTOP;
}

// The engine keeps the texts, not copies.
void SetCommandLine(std::vector<const char*> arguments)
{
    // The first argument is by custom the program's name, so the options have to start at the
    // second.
    arguments.insert(arguments.begin(), "holvarin");
    COM_InitArgv(static_cast<int>(arguments.size()), arguments.data());
}

} // namespace

TEST(VideoModes, AreListedOnceEachWithTheSmallOnesLast)
{
    BootWithoutWindow();
    VID_InitModeList({800, 600, 32, 72}, OFFERED);

    // The window takes its refresh rate from the desktop, so the 72 asked for becomes 60.
    EXPECT_EQ(VID_Mode(WINDOWED_MODE), (VidMode{800, 600, 32, 60}));
    const auto modes = VID_FullscreenModes();
    EXPECT_THAT(std::vector(modes.begin(), modes.end()),
                ElementsAre(OFFERED[5], DESKTOP, OFFERED[1], OFFERED[2], OFFERED[4], OFFERED[3]));
    // Fullscreen modes are numbered from 1, which makes the fourth entry mode 4. Six entries end
    // at mode 6, so 7 is the first number out of range.
    EXPECT_EQ(VID_FindFullscreenMode({1280, 720, 32, 50}), 4);
    EXPECT_EQ(VID_FindFullscreenMode({1280, 720, 32, 60}), std::nullopt);
    EXPECT_EQ(support::FatalErrorOf([] { VID_Mode(7); }), "Bad video mode");
}

TEST(VideoModes, StartUpTakesTheNearestThatTheDisplayOffers)
{
    BootWithoutWindow();
    const std::pair<VidMode, VidMode> cases[] = {
        {{1280, 720, 32, 50}, {1280, 720, 32, 50}},
        {{1280, 720, 32, 99}, {1280, 720, 32, 75}},
        {{1000, 700, 32, 60}, DESKTOP},
        {{-5, 0, 32, 60}, DESKTOP},
    };
    for (const auto& [wanted, started] : cases) {
        VID_InitModeList(wanted, OFFERED);
        EXPECT_EQ(VID_Mode(STARTUP_FULLSCREEN_MODE), started) << wanted.width;
        // The size asked for has to lead back to the start-up mode even when the display lacks it:
        // 1000x700 starts 1920x1080 and is still found.
        EXPECT_EQ(VID_FindFullscreenMode(VID_Mode(WINDOWED_MODE)), STARTUP_FULLSCREEN_MODE);
    }
    // The last case asked for -5x0, which is raised to the smallest window.
    EXPECT_EQ(VID_Mode(WINDOWED_MODE), (VidMode{320, 200, 32, 60}));

    // A depth that the display lacks stays in vid_bpp, and must not make the running mode an invalid one.
    VID_InitModeList({800, 600, 16, 60}, OFFERED);
    EXPECT_EQ(VID_FindFullscreenMode({DESKTOP.width, DESKTOP.height, 16, 60}), STARTUP_FULLSCREEN_MODE);
}

TEST(VideoSettings, ComeFromTheCommandLineOrElseTheConfiguration)
{
    // The comment line comes first for a reason: a setting is found only after a line break, so
    // one on the very first line would be missed.
    support::WriteGameFile("config.cfg", "// saved\nvid_fullscreen \"0\"\nvid_height \"720\"\nvid_width \"1280\"\n");
    BootWithoutWindow();
    // With no options, size and fullscreen come from the file. In the other cases an option shuts
    // the file out, and the variables fill the gaps: -width 800 goes with the variable's height of
    // 480, not the file's 720. A zero or missing value leaves the variable as it was, -current
    // wins over -window, and -bpp locks the depth in fullscreen but not with -window.
    const struct {
        std::vector<const char*> arguments;
        VidMode mode;
        bool fullscreen, locked;
    } cases[] = {
        {{}, {1280, 720, 32, 60}, false, false},
        {{"-window", "-width", "800", "-bpp", "16"}, {800, 480, 16, 60}, false, false},
        {{"-width", "0", "-height"}, {640, 480, 32, 60}, true, false},
        {{"-bpp", "16"}, {640, 480, 16, 60}, true, true},
        {{"-current", "-window"}, DESKTOP, true, false},
    };
    for (const auto& [arguments, mode, fullscreen, locked] : cases) {
        support::Run("vid_fullscreen 1; vid_width 640; vid_height 480; vid_bpp 32");
        SetCommandLine(arguments);
        VID_ReadStartupSettings();
        EXPECT_EQ(VID_WantedMode(), mode) << com_cmdline;
        EXPECT_EQ(vid_fullscreen.value != 0, fullscreen) << com_cmdline;
        EXPECT_EQ(vid_depthlocked, locked) << com_cmdline;
    }
}

TEST(VideoSettings, OnlyALineThatSetsTheVariableCounts)
{
    // Leading blanks and quotes are skipped, and a number ends at the first other character, so
    // -12x gives -12. Text without digits counts as 0, but an empty value counts as not found.
    // Comments, bindings and longer names that contain the name are passed over.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"\nvid_width \"800\"\r\n", 800},
        {"\r\n  vid_width -12x", -12},
        {"\nvid_width wide", 0},
        {"\nvid_width \"\"\n9", std::nullopt},
        {"vid_width 800\n", std::nullopt},
        {"\n// +vid_width 1\nbind x \"vid_width 2\"\nvid_width2 3\nvid_width 4\n", 4},
    };
    for (const auto& [script, value] : cases)
        EXPECT_EQ(VID_ConfigFindValue(script, "vid_width"), value) << script;
}

TEST(ConsoleSize, FollowsTheModeAndTheVariable)
{
    BootWithoutWindow();
    // Both sides are rounded down to multiples of 8, as in 1366x768 to 1360x760. A fixed width
    // keeps the mode's proportions: 320 * 1080 / 1920 = 180, which becomes 176. A size that does
    // not suit the mode falls back to the full one with a complaint.
    const struct {
        int mode_width, mode_height, consize, width, height;
        const char* complaint = "";
    } cases[] = {
        {1024, 768, -1, 512, 384},
        {800, 600, -1, 800, 600},
        {1152, 864, 1, 576, 432},
        {1366, 768, 0, 1360, 760},
        {1280, 1024, 2, 640, 512},
        {1280, 720, 9, 640, 360},
        {1920, 1080, 3, 320, 176},
        {512, 384, 1, 512, 384, "50% console size unavailable, using 100% for"},
        {400, 300, 2, 400, 296, "640 console size unavailable"},
    };
    for (const auto& [mode_width, mode_height, consize, width, height, complaint] : cases) {
        VID_InitModeList({mode_width, mode_height, 32, 60}, OFFERED);
        Cvar_SetValue(vid_consize, static_cast<float>(consize));
        VID_Consize_f();
        EXPECT_EQ(std::pair(vid.width, vid.height), std::pair(width, height)) << mode_width;
        const std::string printed = support::TakeOutput();
        EXPECT_THAT(printed, HasSubstr(complaint));
        // An empty complaint is part of any text, so the check above cannot notice unwanted
        // output; this one does.
        EXPECT_EQ(printed.empty(), !*complaint);
    }
}

TEST(VideoPage, CyclesThroughTheOfferedModes)
{
    BootWithoutWindow();
    VID_InitModeList({800, 600, 32, 60}, OFFERED);
    VID_MenuInitResolutions();
    VID_Menu_f();

    // The order matters, as each key acts on the state left by the one before. Moving down changes
    // no mode, and on the row reached after two steps the right arrow and Enter both go to the
    // next refresh rate, from 75 to 50 and round to 75 again.
    const std::pair<int, VidMode> steps[] = {
        {KEY_LEFTARROW, {800, 600, 32, 60}}, // 640x480 is not on offer
        {KEY_LEFTARROW, {512, 384, 32, 60}},   {KEY_LEFTARROW, {1280, 720, 32, 75}},
        {KEY_DOWNARROW, {1280, 720, 32, 75}},  {KEY_DOWNARROW, {1280, 720, 32, 75}},
        {KEY_RIGHTARROW, {1280, 720, 32, 50}}, {KEY_ENTER, {1280, 720, 32, 75}},
    };
    for (const auto& [key, mode] : steps) {
        VID_MenuKey(key);
        EXPECT_EQ(VID_WantedMode(), mode);
    }

    VID_MenuKey(KEY_DOWNARROW);
    VID_MenuKey(KEY_ENTER);
    // Runs the commands the key may have queued, before the variable is read.
    Cbuf_Execute();
    EXPECT_EQ(vid_fullscreen.value, 0);
}

TEST(VideoRestart, RefusesBadModesAndKeepsTheContextForGoodOnes)
{
    support::BootClient();
    constexpr GLuint TEXTURE = 9999;
    // Binding an unused name creates the texture in the current context. It would be gone if a
    // restart built a new context, which is what the last check looks for.
    glBindTexture(GL_TEXTURE_2D, TEXTURE);

    const std::pair<const char*, const char*> refusals[] = {
        {"vid_width 300", "Window width can't be less than 320\n"},
        {"vid_height 199", "Window height can't be less than 200\n"},
        {"vid_fullscreen 1; vid_width 777", "777x480x32 60Hz is not a valid fullscreen mode\n"},
    };
    // One setting is wrong at a time. The variables have to be back at the running 640x480
    // afterwards, or the next case would start from a bad mode.
    for (const auto& [settings, complaint] : refusals) {
        EXPECT_EQ(support::Run(std::string(settings) + "; vid_restart; vid_unlock"), complaint);
        EXPECT_EQ(VID_WantedMode(), (VidMode{640, 480, 32, 60}));
    }

    support::Run("vid_width 1024; vid_height 600; vid_restart");
    EXPECT_EQ(vid.width, 512);
    EXPECT_TRUE(vid_appactive);
    EXPECT_TRUE(glIsTexture(TEXTURE));
}

TEST(Palette, TakesTheStartUpGammaWithinItsBounds)
{
    // Gammas of 2 and 0.1 are held to 1 and 0.3, and 0 gives 0.7. Colours are packed with red in
    // the lowest byte. At gamma 0.5 the green 63 becomes (64 / 256) ^ 0.5 = 0.5 of full, or 0x80.
    const struct {
        const char* argument;
        float gamma;
        uint32_t colour;
    } cases[] = {{"0", 0.7f, 0xFFFF6105}, {"0.5", 0.5f, 0xFFFF8010}, {"2", 1, 0xFFFF4001}, {"0.1", 0.3f, 0xFFFFA830}};
    for (const auto& [argument, gamma, colour] : cases) {
        SetCommandLine({"-gamma", argument});
        uint8_t palette[768] = {0, 63, 255};
        VID_ApplyPaletteGamma(palette);
        VID_SetPalette(palette);
        EXPECT_FLOAT_EQ(palette_gamma, gamma);
        EXPECT_EQ(palette_rgba[0], colour) << argument;
        // The last palette entry is the transparent one, so its alpha is zero as well.
        EXPECT_EQ(palette_rgba[255], 0u);
    }
}

TEST(GLExtensions, MatchWholeWordsOnly)
{
    // GL_one also occurs inside WGL_one, so the search must go on after a partial match. GL_two is
    // merely the start of a longer name, and a name with a space is refused although the list
    // contains that very text.
    gl_extensions = "WGL_one GL_two_more GL_one GL_last";
    for (const char* name : {"WGL_one", "GL_one", "GL_last"})
        EXPECT_TRUE(GL_CheckExtension(name)) << name;
    for (const char* name : {"GL_two", "one", "", "GL_one GL_last"})
        EXPECT_FALSE(GL_CheckExtension(name)) << name;
}
