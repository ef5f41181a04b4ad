/*
 * Plays a locally hosted game through console commands and checks what the client makes of them:
 * movement speeds, buttons, impulses, delayed moves and chat lines. SetUp starts a map and runs
 * frames until the client has signed on, since moves and messages need a live connection. Button
 * state stays in the engine between calls, so the steps of a test build on one another.
 */
#include "fixture.h"

#include "client/input.h"
#include "client/move.h"
#include "host/host.h"
#include "net/net.h"
#include "server/server.h"

class Input : public testing::Test {
protected:
    void SetUp() override
    {
        support::BootClient();
        support::Run("map start");
        support::RunFrames(12);
        ASSERT_EQ(cls.signon, SIGNONS);
    }

    static UserCmd MoveAfter(const char* commands)
    {
        support::Run(commands);
        UserCmd cmd;
        CL_BaseMove(cmd);
        return cmd;
    }

    // The forward speeds of the movement messages that have reached the server.
    static std::vector<int> Arrived()
    {
        // The message ends with three two-byte speeds, the buttons and the impulse, so the low
        // byte of the forward speed is eighth from the end. One byte is enough while the queued
        // speeds stay small.
        std::vector<int> speeds;
        while (NET_GetMessage(svs.clients[0].netconnection) == Received::Unreliable)
            speeds.push_back(net_message.data[net_message.cursize - 8]);
        return speeds;
    }

    static void Queue(int speed)
    {
        CL_BuildMove({.viewangles = {}, .forwardmove = float(speed), .sidemove = 0, .upmove = 0});
    }

    static std::string Sent(const std::string& command)
    {
        SZ_Clear(cls.message);
        support::Run(command);
        // Cuts off the leading command byte and the closing zero, so the command must have written
        // something.
        return {cls.message.data + 1, cls.message.data + cls.message.cursize - 1};
    }
};

TEST_F(Input, AButtonCountsForThePartOfTheFrameThatItWasDown)
{
    // Each row starts from the keys the last one left. A key pressed in this frame counts half
    // (200 of 400), released and pressed again three quarters (300), pressed and released a
    // quarter (100). With speed held, a half press gives 200 * 2 = 400.
    const struct {
        const char* commands;
        float forward;
    } frames[] = {
        {"+forward 1", 200},
        {"+forward 2; +forward 1", 400},
        {"-forward 1; -forward 9", 400},
        {"-forward 2; +forward 2", 300},
        {"-forward 2", 0},
        {"+forward 1; -forward 1", 100},
        {"+forward; +speed", 400},
        {"+klook", 0},
        {"-klook; -forward; +back 3", -400},
    };
    for (const auto& [commands, forward] : frames)
        EXPECT_EQ(MoveAfter(commands).forwardmove, forward) << commands;
    EXPECT_EQ(support::Run("+back 4; +back 5"), "Three keys down for a button!\n");
}

TEST_F(Input, TurningStrafingAndThePitchLimit)
{
    // In a frame of one second the half-pressed keys turn by half their rate: yaw 0 - 70 wraps to
    // 290 and pitch reaches 75. Held on, pitch stops at its limit of 80.
    host_frametime = 1;
    cl.viewangles = {};
    EXPECT_EQ(MoveAfter("+right; +lookdown").sidemove, 0);
    EXPECT_THAT(cl.viewangles, IsNear(Vector3{75, 290, 0}));
    EXPECT_EQ(MoveAfter("+strafe").sidemove, 350);
    EXPECT_THAT(cl.viewangles, IsNear(Vector3{80, 290, 0}));
    MoveAfter("hv_fullpitch 1");
    EXPECT_EQ(cl.viewangles[PITCH], 90);
}

TEST_F(Input, JumpSwimsUpWhenAskedToAndATapIsSentOnce)
{
    cl.inwater = true;
    EXPECT_EQ(MoveAfter("hv_moveup 1; +jump 32").upmove, 100);
    EXPECT_EQ(CL_TakeButtons(), 0);
    cl.inwater = false;
    EXPECT_EQ(MoveAfter("-jump 32; +jump 32; -jump 32; +attack 1").upmove, 0);
    // Attack is 1 and jump is 2. The tap on jump has already ended, yet it is reported once; the
    // held attack stays.
    EXPECT_EQ(CL_TakeButtons(), 3);
    EXPECT_EQ(CL_TakeButtons(), 1);

    // An alias passes no key number.
    support::Run("-attack; +jump");
    cl.inwater = true;
    EXPECT_EQ(MoveAfter("+jump").upmove, 100);
    EXPECT_EQ(MoveAfter("-jump").upmove, 0);
    EXPECT_EQ(CL_TakeButtons(), 0);
    EXPECT_EQ(MoveAfter("+moveup 9; -jump").upmove, 100);
}

TEST_F(Input, TheBestWeaponNeedsAmmunition)
{
    const auto best = [](int items, int rockets) {
        cl.items = items;
        cl.stats[STAT_ROCKETS] = rockets;
        // The numbers 99 and -4 are passed over, and 1 needs neither an item nor rockets.
        support::Run("bestweapon 99 -4 7 6 1");
        return CL_TakeImpulse();
    };
    EXPECT_EQ(best(0x30, 1), 7);
    EXPECT_EQ(best(0x10, 1), 6);
    EXPECT_EQ(best(0x30, 0), 1);
}

TEST_F(Input, LagDelaysMovesAndAFullQueueLosesNone)
{
    support::Run("hv_lag 100");
    realtime = 10;
    Queue(7);
    realtime = 10.099;
    CL_SendMove();
    EXPECT_THAT(Arrived(), testing::IsEmpty());
    realtime = 10.101;
    CL_SendMove();
    EXPECT_THAT(Arrived(), testing::ElementsAre(7));

    // At one moment 35 moves enter a queue that holds 32, so 35 - 32 = 3 are sent before their
    // time, oldest first.
    for (int speed = 1; speed <= 35; speed++)
        Queue(speed);
    EXPECT_THAT(Arrived(), testing::ElementsAre(1, 2, 3));
    realtime = 11;
    CL_SendMove();
    EXPECT_THAT(Arrived(), testing::SizeIs(32));
}

TEST_F(Input, ChatMacros)
{
    cl.items = IT_SUPER_SHOTGUN | IT_ROCKET_LAUNCHER | IT_QUAD | IT_INVISIBILITY;
    cl.stats[STAT_HEALTH] = 100;
    cl.stats[STAT_ARMOR] = 50;
    cl.stats[STAT_ROCKETS] = 4;
    cl.stats[STAT_CELLS] = 3;
    cl.time = 513 * 60 + 7.9;
    EXPECT_EQ(Sent("say %h%% %a %x %c %t %q %"), "say 100% 50 4 3 1:07 %q %");
    EXPECT_EQ(Sent("SAY_TEAM %r/%p/%w"), "SAY_TEAM I need rockets/quad,eyes/SSG,RL");
    // Colons separate the names. The first four are empty, so the super shotgun drops out of the
    // list.
    EXPECT_EQ(Sent("hv_weapons \"::::big\"; say %w"), "say big");
    EXPECT_EQ(Sent("cmd say %h; kill"), "say %h; kill");

    cl.stats[STAT_HEALTH] = 0;
    EXPECT_EQ(Sent("say %r/%p/%w"), "say I need RL//no weapons");
    EXPECT_EQ(Sent("say " + std::string(200, 'a')).size(), 4u + 100);
    // Typed text is cut at 100 characters, expanded text at 127.
    EXPECT_EQ(Sent("hv_needrl " + std::string(200, 'a') + "; say %r%r").size(), 4u + 127);
}

TEST_F(Input, AFloodOfForwardedCommandsIsNotFatal)
{
    const std::string line = "cmd " + std::string(400, 'x') + "\n";
    EXPECT_THAT(support::Run(line + line + line), HasSubstr("dropped"));
    EXPECT_THAT(support::Run("disconnect; cmd x"), HasSubstr("Can't \"cmd\", not connected\n"));
}
