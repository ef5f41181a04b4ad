/*
 * Checks how long a host frame lasts and how a game or the whole program ends, by an error, a
 * signal or an early quit. The tests boot the engine they need inside the test process, and the
 * signal is raised in a child process because it ends the program.
 */
#include "client/client.h"
#include "client/move.h"
#include "client/variables.h"
#include "host/errors.h"
#include "host/host.h"
#include "os/signals.h"
#include "platform/window_events.h"
#include "server/server.h"
#include "support/arena.h"
#include "support/engine.h"
#include "support/remote_player.h"

#include <gmock/gmock.h>

#include <csignal>

using testing::HasSubstr;

namespace {

TEST(HostFrame, TimeIsCappedScaledAndClamped)
{
    support::BootDedicatedServer();
    constexpr double NOT_DUE = -1;
    // Time adds up from case to case, and settings stay in force. 0.01 twice makes a frame of
    // 0.02, and 0.3 is capped at 0.1. A limit of 5 acts as 10, so 0.09 waits and 0.011 more is
    // due. host_framerate and host_timescale escape the cap, and the latter wins while both are
    // set.
    const struct {
        const char* settings;
        double elapsed, frame_time;
    } cases[] = {
        {"", 0.01, NOT_DUE},
        {"", 0.01, 0.02},
        {"", 0.3, 0.1},
        {"hv_maxfps 5", 0.09, NOT_DUE},
        {"", 0.011, 0.1},
        {"hv_maxfps 1000", 0.002, 0.002},
        {"host_framerate 0.5", 0.01, 0.5},
        {"host_timescale 2", 0.3, 0.6},
    };
    for (const auto& [settings, elapsed, frame_time] : cases) {
        support::Run(settings);
        EXPECT_NEAR(Host_ComputeFrameTime(elapsed) ? host_frametime : NOT_DUE, frame_time, 1e-6) << settings;
    }
}

TEST(HostFrame, AnErrorEndsAClientsGameButNotTheProgram)
{
    support::BootClient();
    support::Run("map start");
    support::RunFrames(10);
    ASSERT_EQ(cls.signon, SIGNONS);

    EXPECT_THROW(Host_Error("number %d", 1), HostAbortFrame);
    EXPECT_THAT(support::TakeOutput(), HasSubstr("Host_Error: number 1\n"));
    EXPECT_FALSE(sv.active);
    EXPECT_EQ(cls.state, CLIENT_DISCONNECTED);

    // A second game must start from what the error left behind.
    support::Run("map start");
    support::RunFrames(10);
    EXPECT_EQ(cls.signon, SIGNONS);
}

TEST(HostFrame, AnErrorIsFatalOnADedicatedServer)
{
    support::BootDedicatedServer(32);
    EXPECT_EQ(svs.maxclients, 16);
    EXPECT_EQ(support::FatalErrorOf([] { Host_Error("text"); }), "Host_Error: text\n");
}

TEST(HostFrame, QuittingBeforeTheStartUpScriptKeepsTheConfiguration)
{
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    support::InstallSampleGame();
    support::WriteGameFile("config.cfg", "bind x impulse\n");
    HostParms parms = support::PrepareProcess({"-window", "-nosound", "-nolan"});
    // No frame runs in between, so the script that reads config.cfg has not run, and writing the
    // key bindings now would lose the file's.
    Host_Init(parms);
    Host_Shutdown();
    EXPECT_EQ(support::ReadGameFile("config.cfg"), "bind x impulse\n");
}

// A signal may arrive in the middle of a frame, which pumps the window's messages; the players still hear of it.
TEST(HostFrame, ASignalInTheMiddleOfAFrameEndsTheGameAsQuitDoes)
{
    support::StartArena();
    support::RemotePlayer player;
    player.Join({0, 0, support::STANDING});
    os::CatchSignals();
    // The death test matches what the child writes to stderr, so the engine's output is sent
    // there.
    sys_hooks.print = [](const char* text) { std::fputs(text, stderr); };
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            Sys_PumpMessages();
        },
        testing::ExitedWithCode(0), "Client p0 removed");
}

TEST(HostStart, ADemoNamedFirstPlaysAfterTheStartUpScript)
{
    support::BootClient({"first.DEM"});
    const std::string output = support::TakeOutput();
    const size_t script = output.find("execing kerfu.rc");
    ASSERT_NE(script, std::string::npos);
    // The demo cannot be opened, but the attempt, searched for from the script onwards, proves the
    // order.
    EXPECT_NE(output.find("couldn't open first.DEM", script), std::string::npos);
    EXPECT_TRUE(host_cmdlinedemo);
}

TEST(HostFrame, LagIsLimitedAndAnnouncedOnce)
{
    support::BootClient({"-listen", "2"});
    EXPECT_EQ(svs.maxclientslimit, 4);
    support::Run("map start");
    support::RunFrames(10);

    support::Run("hv_lag 500");
    support::RunFrames(5);
    EXPECT_STREQ(hv_lag.string, "400");
    EXPECT_THAT(support::TakeOutput(), HasSubstr("\x9dping +400\x9f"));
}

} // namespace
