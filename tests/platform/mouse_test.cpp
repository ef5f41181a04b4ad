/*
 * Covers the mouse from raw motion to the decision who owns the pointer. The first tests feed
 * motion into the look code, the smoothing and the raw queue, and check that it turns into the
 * right angles or movement and that nothing important is lost. The grab tests put the game into a
 * scene, let something take the mouse, and then end a frame with VID_EndRendering, after which
 * in_mouseactive shows whether the game holds it. They share global client and server state, so
 * scenes are entered and left explicitly.
 */
#include "platform/mouse_look.h"

#include "client/client.h"
#include "foundation/cvar.h"
#include "host/cheats.h"
#include "platform/mouse.h"
#include "platform/mouse_smoothing.h"
#include "platform/video.h"
#include "platform/window_events.h"
#include "server/server.h"
#include "support/engine.h"
#include "ui/keys.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

// What the game is doing while the mouse is taken.
struct Scene {
    KeyDest dest;
    bool connected, local_server, demo;
};

void Enter(const Scene& scene)
{
    key_dest = scene.dest;
    cls.state = scene.connected ? CLIENT_CONNECTED : CLIENT_DISCONNECTED;
    sv.active = scene.local_server;
    cls.demoplayback = scene.demo;
}

// Returns to a disconnected game with no server or demo, so that the next mode change does not run
// inside the last scene.
void Leave()
{
    Enter({KEYDEST_GAME, false, false, false});
}

// The three things that take the mouse before the end of the frame decides.
const std::pair<const char*, void (*)()> TAKERS[] = {
    {"activation",
     [] {
         // Losing the focus first makes the second call a real change from inactive to active.
         VID_AppActivate(false, false);
         VID_AppActivate(true, false);
     }},
    {"vid_force_restart", [] { support::Run("vid_force_restart"); }},
    {"m_directinput", [] { support::Run("m_directinput 0; m_directinput 1"); }},
};

} // namespace

TEST(MouseLook, TurnsOrMovesAsTheSettingsSay)
{
    support::BootClient();
    // With sensitivity 2, motion {3, 4} becomes 6 and 8. Acceleration adds 0.1 times the motion's
    // length of 5, so the factor is 2.5 and the results are 7.5 and 10. The filter averages with
    // the motion before, here zero, which turns 6 into 3 and the yaw into -6; a negative m_filter
    // leaves the motion alone. The 99s run into the pitch limits.
    const struct {
        const char* settings;
        os::Point motion;
        float yaw, pitch, side, forward, up;
    } cases[] = {
        {"", {3, 4}, -6, 8, 0, 0, 0},
        {"m_accel 0.1", {3, 4}, -7.5f, 10, 0, 0, 0},
        {"m_filter 5", {6, 0}, -6, 0, 0, 0, 0},
        {"m_filter -1", {6, 0}, -12, 0, 0, 0, 0},
        {"", {0, 99}, 0, 80, 0, 0, 0},
        {"", {0, -99}, 0, -70, 0, 0, 0},
        {"hv_fullpitch 1", {0, -99}, 0, -90, 0, 0, 0},
        {"freelook 0", {3, 4}, -6, 0, 0, -8, 0},
        {"freelook 0; lookstrafe 1; +mlook", {3, 4}, 0, 8, 6, 0, 0},
        {"+strafe", {3, 4}, 0, 0, 6, -8, 0},
    };
    for (const auto& [settings, motion, yaw, pitch, side, forward, up] : cases) {
        SCOPED_TRACE(settings);
        support::Run("sensitivity 2; m_yaw 1; m_pitch 1; m_side 1; m_forward 1; m_accel 0; m_filter 0; freelook 1;"
                     "lookstrafe 0; hv_fullpitch 0; -mlook; -strafe");
        UserCmd cmd{};
        // Leaves a zero as the previous motion, so that the filter case does not average with what
        // the case before it moved.
        IN_MouseMove(cmd, {0, 0});
        support::Run(settings);
        cl.viewangles = {};
        IN_MouseMove(cmd, motion);

        EXPECT_FLOAT_EQ(cl.viewangles[YAW], yaw);
        EXPECT_FLOAT_EQ(cl.viewangles[PITCH], pitch);
        EXPECT_EQ((Vector3{cmd.sidemove, cmd.forwardmove, cmd.upmove}), (Vector3{side, forward, up}));
    }

    // The last case's +strafe is still held, so vertical motion moves the player, and with
    // noclipping it has to go up or down instead of forward or back.
    host_noclipping = true;
    UserCmd cmd{};
    IN_MouseMove(cmd, {0, 4});
    EXPECT_EQ(cmd.upmove, -8);
    EXPECT_EQ(cmd.forwardmove, 0);
}

TEST(MouseSmoothing, GuessesAheadOnlyInSteadyMotionAndTakesTheGuessBack)
{
    // The samples add up to 7. The guess of 3 fits the last motion scaled by its age over the
    // interval: 6 * 0.01 * 60 = 3.6, cut to a whole number. An age of 0.03 is already past the
    // 1/60 second interval and gets no guess.
    const struct {
        float rate;
        double interval, age;
        int guess;
    } cases[] = {
        {60, 1 / 60.0, 0.01, 3}, {60, 1 / 60.0, 0.03, 0}, {60, 0.005, 0.01, 0}, {60, 0.03, 0.01, 0}, {5, 0.1, 0.06, 3},
    };
    for (const auto& [rate, interval, age, guess] : cases) {
        SmoothedAxis axis;
        axis.Add(1, 10);
        axis.Add(6, 10 + interval);
        EXPECT_EQ(axis.Take(10 + interval + age, rate), 7 + guess) << interval << " " << age;
        EXPECT_NEAR(axis.NewInterval().value_or(0), interval, 1e-9);
        // With no new sample, the next call returns the guess with its sign turned, so the two
        // calls together yield the true 7.
        EXPECT_EQ(axis.Take(20, rate), -guess);
        EXPECT_FALSE(axis.NewInterval());
    }
}

TEST(MouseSmoothing, LosesNoMotionBetweenThreadsEvenWhenTheRingIsFull)
{
    constexpr int SAMPLES = 200'000;
    SmoothedAxis axis;
    // These samples pile up before anything is taken, and their 100 must still be in the final
    // sum.
    for (int i = 0; i < 100; ++i)
        axis.Add(1, 0);

    std::atomic<bool> done = false;
    std::thread device([&] {
        for (int i = 0; i < SAMPLES; ++i)
            axis.Add(i % 2 ? 5 : -2, 0);
        done = true;
    });
    int total = 0;
    while (!done)
        total += axis.Take(0, 60);
    device.join();

    // Each pair of samples adds 5 - 2 = 3, which makes 3 * SAMPLES / 2 in all. The Take after the
    // join collects what arrived after the loop's last pass.
    EXPECT_EQ(total + axis.Take(0, 60), 100 + 3 * SAMPLES / 2);
}

TEST(BufferedMouse, UnreadMotionDoesNotCrowdOutARelease)
{
    // The release goes in halfway, with thousands of motions on either side of it. Motion may be
    // lost here, but the button would seem stuck if its release were.
    for (int i = 0; i < 10'000; ++i) {
        os::QueueRawMouse({os::MouseElement::MOTION_X, 1});
        if (i == 5'000)
            os::QueueRawMouse({os::MouseElement::BUTTON_UP, 0});
    }
    int releases = 0;
    while (const auto element = os::ReadRawMouse())
        releases += element->kind == os::MouseElement::BUTTON_UP;
    EXPECT_EQ(releases, 1);
}

TEST(MouseGrab, IsTakenBackAndThenKeptOnlyWhereTheGameGoesOnUnderThePointer)
{
    support::BootClient();
    // In fullscreen the console keeps the mouse while a remote game runs, and a local server, a
    // demo or no connection each free it. The menu frees it even over a remote game, and in a
    // window so does the console.
    const struct {
        const char* situation;
        bool fullscreen;
        Scene scene;
        bool grabbed;
    } cases[] = {
        {"fullscreen, playing", true, {KEYDEST_GAME, true, false, false}, true},
        {"fullscreen, console over a remote game", true, {KEYDEST_CONSOLE, true, false, false}, true},
        {"fullscreen, chat line over a remote game", true, {KEYDEST_MESSAGE, true, false, false}, true},
        {"fullscreen, menu over a remote game", true, {KEYDEST_MENU, true, false, false}, false},
        {"fullscreen, console over a local game", true, {KEYDEST_CONSOLE, true, true, false}, false},
        {"fullscreen, console over a demo", true, {KEYDEST_CONSOLE, true, false, true}, false},
        {"fullscreen, console, not connected", true, {KEYDEST_CONSOLE, false, false, false}, false},
        {"windowed, playing", false, {KEYDEST_GAME, true, false, false}, true},
        {"windowed, console over a remote game", false, {KEYDEST_CONSOLE, true, false, false}, false},
    };
    for (const auto& [situation, fullscreen, scene, grabbed] : cases) {
        support::Run(fullscreen ? "vid_fullscreen 1; vid_restart" : "vid_fullscreen 0; vid_restart");
        ASSERT_EQ(VID_IsFullscreen(), fullscreen) << situation;
        for (const auto& [taker, take] : TAKERS) {
            SCOPED_TRACE(std::string(situation) + " after " + taker);
            Enter(scene);
            take();
            // The first frame settles who owns the mouse after the taker; the second shows that
            // the decision holds and does not flip back and forth.
            for (int frame = 0; frame < 2; ++frame) {
                VID_EndRendering();
                EXPECT_EQ(in_mouseactive, grabbed);
            }
            Leave();
        }
    }
}

TEST(MouseGrab, InAWindowWithTheVariableOffTheMouseIsLeftToTheDesktop)
{
    support::BootClient();
    ASSERT_FALSE(VID_IsFullscreen());
    // The window has to hold the mouse first, or the release checked below would prove nothing.
    VID_EndRendering();
    ASSERT_TRUE(in_mouseactive);

    support::Run("_windowed_mouse 0");
    VID_EndRendering();
    EXPECT_FALSE(in_mouseactive);

    // Nothing that would take the mouse takes it from the desktop, since no frame would give it back.
    for (const auto& [taker, take] : TAKERS) {
        take();
        VID_EndRendering();
        EXPECT_FALSE(in_mouseactive) << taker;
    }
}

TEST(MouseGrab, WithoutAMouseAWindowStillShowsThePointerOutsideTheGame)
{
    support::BootClient({"-nomouse"});
    // Runs the end of one frame with the given key destination and tells whether SDL shows the
    // pointer afterwards.
    const auto frame_in = [](KeyDest dest) {
        key_dest = dest;
        VID_EndRendering();
        return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
    };
    VID_AppActivate(true, false);
    EXPECT_FALSE(frame_in(KEYDEST_GAME));
    for (const KeyDest dest : {KEYDEST_CONSOLE, KEYDEST_MENU})
        EXPECT_TRUE(frame_in(dest)) << dest;
    EXPECT_FALSE(in_mouseactive);
}

TEST(MouseGrab, AnInputRestartInTheBackgroundLeavesThePointerToTheDesktop)
{
    support::BootClient();
    for (const char* mode : {"vid_fullscreen 0; vid_restart", "vid_fullscreen 1; vid_restart"}) {
        support::Run(mode);
        VID_AppActivate(false, false);
        // Switching the variable off and on restarts the input while the window is inactive. That
        // must not grab the mouse, which is due back only with the activation below.
        support::Run("m_directinput 0; m_directinput 1");
        VID_EndRendering();
        EXPECT_FALSE(in_mouseactive) << mode;
        VID_AppActivate(true, false);
        VID_EndRendering();
        EXPECT_TRUE(in_mouseactive) << mode;
    }
}
