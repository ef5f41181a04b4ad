/*
 * Plays, rewinds, times and records demos, many of them built from hand-written messages.
 * Watching::SetUp leaves a client signed on in a room; a test then calls Play with its own file,
 * or disconnects before it records. A frame lasts a twentieth of a second, so 20 frames at normal
 * speed move cl.streamtime by one second, and the expected times rest on that step.
 */
#include "fixture.h"

#include "client/demo.h"
#include "client/demo_record.h"
#include "foundation/cvar.h"
#include "host/host.h"
#include "support/heap.h"

#include <csignal>
#include <sys/resource.h>

class Demos : public Watching {
protected:
    // Ten messages a second, each of which counts a monster.
    static std::vector<Message> Hunt(int count)
    {
        std::vector<Message> messages;
        // Starts at 1.1 because the sign-on that Demo puts in front ends at time 1.
        for (int tick = 1; tick <= count; tick++)
            messages.push_back(Time(1 + float(tick) / 10).Bytes({27}));
        return messages;
    }

    static std::string PrintedBy(const char* commands, int frames)
    {
        const std::string printed = support::Run(commands);
        support::RunFrames(frames);
        return printed + support::TakeOutput();
    }
};

TEST_F(Demos, PlayAtTheChosenSpeedPauseAndRewindToTheStart)
{
    Play(Demo(Hunt(100), "12\n"));
    EXPECT_EQ(cls.forcetrack, 12);
    support::RunFrames(20);
    EXPECT_NEAR(cl.streamtime, 1.9, 0.01);
    PrintedBy("cl_demospeed 2", 10);
    EXPECT_NEAR(cl.streamtime, 2.9, 0.01);

    const int killed = cl.stats[STAT_MONSTERS];
    PrintedBy("pause", 10);
    EXPECT_EQ(cl.stats[STAT_MONSTERS], killed);

    // The second `pause` lets the demo run again, now backwards, and ten frames at double speed
    // take it back about one second.
    PrintedBy("pause; cl_demorewind 1", 10);
    EXPECT_NEAR(cl.streamtime, 2, 0.15);

    // Lights fade by the clock that runs forward, whichever way the demo goes: a tenth of a second a frame here.
    DLight& light = CL_AllocDlight(0);
    light.radius = 350;
    light.die = float(cl.time + 10);
    light.decay = 300;
    support::RunFrames(1);
    EXPECT_FLOAT_EQ(light.radius, 320);
    // Thirty frames would go back three seconds, but the demo stops at its first messages, with
    // the kills undone.
    support::RunFrames(30);
    EXPECT_NEAR(cl.streamtime, 1.2, 0.15);
    EXPECT_EQ(cl.stats[STAT_MONSTERS], 0);

    PrintedBy("cl_demorewind 0", 10);
    EXPECT_NEAR(cl.streamtime, 2.2, 0.15);
    EXPECT_THAT(support::Run("cl_demorewind 1; playdemo test"), HasSubstr("ERROR: rewind is on"));
}

TEST_F(Demos, APauseDoesNotOutliveItsDemo)
{
    support::Run("pause");
    Play();
    EXPECT_EQ(cls.signon, SIGNONS);
}

// Only the viewer may hold a demo still: no recorded pause byte stops the stream for good.
TEST_F(Demos, ARecordedPauseNeverHoldsTheDemo)
{
    for (const int pause : {1, 2, 3, 255}) {
        std::vector<Message> messages = Hunt(5);
        // The pause lands between the ticks at 1.2 and 1.3, so three kills are still to come.
        messages.insert(messages.begin() + 2, Time(1.25f).Bytes({24, pause}));
        Play(Demo(messages));
        support::RunFrames(20);
        EXPECT_EQ(cl.stats[STAT_MONSTERS], 5) << pause;
    }
}

TEST_F(Demos, AreTimedAtOneMessageAFrame)
{
    EXPECT_THAT(support::Run("timedemo absent"), HasSubstr("ERROR: couldn't open absent.dem"));
    EXPECT_FALSE(cls.timedemo);

    support::WriteGameFile("hunt.dem", Demo(Hunt(21)));
    EXPECT_THAT(PrintedBy("timedemo hunt", 25), HasSubstr("20 frames   1.0 seconds  20.0 fps\n"));
    EXPECT_EQ(cls.state, CLIENT_DISCONNECTED);
}

TEST_F(Demos, ALoopOfTheGreatestLengthWraps)
{
    support::WriteGameFile("a.dem", Demo({{2}}));
    support::WriteGameFile("z.dem", Demo({{2}}));
    support::Run("stopdemo");
    // With every slot taken, no empty name marks the end of the list, so the step past the last
    // slot must return to the first.
    for (char* name : cls.demos)
        name[0] = 'a';
    cls.demos[MAX_DEMOS - 1][0] = 'z';
    cls.demonum = MAX_DEMOS - 1;
    EXPECT_THAT(PrintedBy("demos", 8), testing::ContainsRegex("from z.dem.*from a.dem"));
}

TEST_F(Demos, DamagedFiles)
{
    // A valid demo followed by one record with the given length and first angle, but a single byte
    // of content.
    const auto ending_in = [](int length, float angle) {
        gamedata::ByteWriter file;
        return file.Append(Demo({})).Long(length).Vector({angle, 0, 0}).Byte(1).bytes;
    };
    const auto outcome = [](const gamedata::Bytes& demo) {
        Play(demo);
        return PrintedBy("", 5);
    };
    EXPECT_THAT(outcome(ending_in(-1, 0)), HasSubstr("negative length"));
    EXPECT_THAT(outcome(ending_in(1, NAN)), HasSubstr("bad view angles"));
    // Two bytes are promised and one is there: the demo ends and the client disconnects, without a
    // message.
    EXPECT_EQ(outcome(ending_in(2, 0)), "");
    EXPECT_EQ(std::pair(cls.state, cls.signon), std::pair(CLIENT_DISCONNECTED, 0));
    // The length has to be checked before the read, or the missing bytes would end the demo
    // quietly as above.
    EXPECT_EQ(support::FatalErrorOf([&] { outcome(ending_in(8001, 0)); }), "Demo message > MAX_MSGLEN");
}

TEST_F(Demos, ARecordingHidesTheCoopCommandFromTheViewer)
{
    EXPECT_EQ(support::Run("record x"), "Can't record during demo playback\n");
    EXPECT_EQ(support::Run("disconnect; record ../x"), "Relative pathnames are not allowed.\n");

    support::Run("record x.txt");
    cl.viewangles = {0, 1, 0};
    // The `coop 0` commands are stored as `cmd xs`, of equal length, while printed text stays as
    // it is. Each of the three parts takes 8 bytes, which gives the 24 below.
    CL_WriteDemoMessage(Message{9}.String("coop 0").Bytes({9}).String("coop 0").Then(Print("coop 0")).out.bytes);
    EXPECT_EQ(support::Run("stop; stop"), "Completed demo\nNot recording a demo\n");

    const Message angles = Message().Float(0).Float(1).Float(0);
    Message file = Message{'-', '1', '\n'}.Long(24).Then(angles);
    file.Bytes({9}).String("cmd xs").Bytes({9}).String("cmd xs").Then(Print("coop 0")).Long(1).Then(angles).Bytes({2});
    EXPECT_EQ(gamedata::ToBytes(support::ReadGameFile("x.dem")), file.out.bytes);
}

TEST_F(Demos, ARecordingCanStartAtEveryStageOfTheGame)
{
    // A demo begun late must carry its own sign-on, names and light styles, since playback has no
    // earlier messages to take them from.
    for (const int stage : {2, 3, SIGNONS}) {
        support::Run("name ann; map start");
        for (int frame = 0; frame < 20 && cls.signon < stage; frame++)
            support::RunFrames(1);
        PrintedBy("record mid", 10);
        const Vector3 place = CL_ViewEntity().origin;

        const std::string printed = PrintedBy("playdemo mid", 5);
        EXPECT_THAT(printed, HasSubstr("Holvarin \217Demo\217 Version 4.93\6"));
        ASSERT_EQ(cls.signon, SIGNONS) << printed;
        EXPECT_STREQ(cl.scores[0].name, "ann");
        EXPECT_GT(cl_lightstyle[0].length, 0);
        EXPECT_EQ(CL_ViewEntity().origin.x, place.x);
    }
}

TEST_F(Demos, AFailedWriteEndsTheRecording)
{
    support::Run("disconnect; record full");
    // Writing past the size limit raises this signal, which by default kills the process; when it
    // is ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // The hard limit stays as it was, so that the soft one can be raised again.
    const rlimit tiny = {10, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tiny);
    const std::string printed = support::Run("stop");
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(printed, "ERROR: couldn't write to the demo; recording stopped.\n");
    EXPECT_FALSE(cls.demorecording);
}

TEST_F(Demos, RecordsAreReadForwardAndBackWithoutTheHeap)
{
    Play(Demo(Hunt(100)));
    if (!support::HeapAllocations())
        GTEST_SKIP() << "this build cannot count allocations";
    const auto allocations_reading = [](int records, const char* rewind, float later) {
        Cvar_Set("cl_demorewind", rewind);
        // Puts the clock a second ahead of the newest message, or behind it when rewinding, so
        // that records are due.
        cl.streamtime = cl.mtime[0] + later;
        const int64_t before = *support::HeapAllocations();
        for (int record = 0; record < records; record++)
            EXPECT_TRUE(CL_ReadDemoMessage()) << record;
        return *support::HeapAllocations() - before;
    };
    EXPECT_EQ(allocations_reading(90, "0", 1), 0);
    EXPECT_EQ(allocations_reading(40, "1", -1), 0);
    EXPECT_EQ(allocations_reading(40, "0", 1), 0);
}
