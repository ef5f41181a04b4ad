/*
 * Feeds server prints and embedded messages to the client and checks what it hides, what it shows
 * and what it learns: team scores, pings, addresses and the match clock. The fixture puts two
 * names on the scoreboard for the lines to be matched against. A reply of several lines arrives as
 * separate prints, so the scanner has to remember between them which reply is under way.
 */
#include "fixture.h"

#include "client/match_clock.h"
#include "foundation/command.h"
#include "host/host.h"

class Scanner : public Watching {
protected:
    // Slots 0 and 2 stay empty.
    void SetUp() override
    {
        Watching::SetUp();
        Feed(Message{13, 1}.String("ann").Bytes({13, 3}).String("two\nlines"));
    }

    static std::string Shown(std::initializer_list<const char*> prints)
    {
        std::string shown;
        for (const char* text : prints)
            shown += Feed(Print(text));
        return shown;
    }
};

TEST_F(Scanner, ExtraMessagesFillTheScoreboardAndLeaveTheRestOfTheText)
{
    // Numbers travel with 16 added, which keeps them apart from the closing zero. Team 4 with
    // colour 13 gives 0xd4, and four hex digits of 15 make 0xffff, which is -1 as a signed 16-bit
    // score.
    Feed({9, 1, 2, 16 + 4, 16 + 13, 0, 9, 1, 4, 16 + 4, 31, 31, 31, 31, 0});
    EXPECT_TRUE(cl.teamgame);
    EXPECT_EQ(cl.teamscores[4].colors, 0xd4);
    EXPECT_EQ(cl.teamscores[4].frags, -1);

    Feed({9, 1, 3, 16 + 4, 0, 9, 1, 2, 16 + 13, 16, 0});
    EXPECT_EQ(cl.teamscores[4].frags, 0);
    EXPECT_EQ(cl.teamscores[13].colors, 13);
    Feed({9, 1, 6, 0});
    EXPECT_EQ(cl.teamscores[13].colors, 0);

    // Each player has a slot and three hex digits: 16, 18, 26 stand for 0, 2, 10, and 2 * 16 + 10
    // = 42.
    Feed({9, 1, 7, 17, 16, 18, 26, 19, 31, 31, 31, 16, 16, 16, 16, 0});
    EXPECT_EQ(cl.scores[1].ping, 42);
    EXPECT_EQ(cl.scores[3].ping, 4095);

    // Minutes and seconds have two hex digits each: 17, 20 is 16 + 4 = 20 and 17, 30 is 16 + 14 =
    // 30. The text behind them still runs as a command.
    Feed(Message{9, 1, 5, 17, 20, 17, 30}.String("echo rest\n"));
    EXPECT_EQ(CL_MatchTimeRemaining(), 20 * 60 + 30);
    EXPECT_EQ(support::Run(""), "rest \n");
}

TEST_F(Scanner, APingListIsShownOnlyWhenTyped)
{
    const auto list = {"Client ping times:\n", "   7 stranger\n", "  42 ann\n", "12345 two\nlines\n"};
    EXPECT_EQ(Shown(list), "");
    EXPECT_EQ(cl.scores[1].ping, 42);
    EXPECT_EQ(cl.scores[3].ping, 9999);

    cl.ping_requested = true;
    EXPECT_EQ(Shown(list), "Client ping times:\n   7 stranger\n  42 ann\n12345 two\nlines\n");
    EXPECT_FALSE(cl.ping_requested);

    // A line that is no ping ends the list, so the next one is shown although it looks like an
    // entry.
    EXPECT_EQ(Shown({"Client ping times:\n", "ann died\n", "  50 ann\n"}), "ann died\n  50 ann\n");
    support::Run("hv_scoreboard_pings 0");
    EXPECT_EQ(Shown({"Client ping times:\n", "  50 ann\n"}), "Client ping times:\n  50 ann\n");
    EXPECT_EQ(cl.scores[1].ping, 42);
}

TEST_F(Scanner, AStatusReplyFeedsTheAddressLog)
{
    const auto reply = {"host:    here\n", "map:     room\n", "players: 1 active (4 max)\n\n", "#2  ann   0\n",
                        "   10.1.2.xxx:26000\n"};
    EXPECT_EQ(Shown(reply), "");
    EXPECT_EQ(cl.scores[1].addr, 0x0a0102);
    EXPECT_THAT(support::Run("identify 10.1.2"), HasSubstr("ann"));
    EXPECT_EQ(Shown({"#1 fan\n"}), "#1 fan\n");

    cl.status_requested = true;
    EXPECT_THAT(Shown(reply), testing::MatchesRegex("host:.*map:.*players:.*ann.*26000\n"));
    EXPECT_FALSE(cl.status_requested);

    // The count line belongs to the reply whenever it has a number, even none.
    EXPECT_EQ(Shown({"host:    here\n", "players: 0 active (4 max)\n\n"}), "");
    EXPECT_EQ(Shown({"host:    here\n", "players: unknown\n"}), "players: unknown\n");

    // A player's lines end the hiding of a header that began meanwhile.
    EXPECT_EQ(
        Shown({"host:    here\n", "players: 1 active\n", "#1 ann\n", "host:    as an address\n", "map:     room\n"}),
        "map:     room\n");
}

TEST_F(Scanner, AnnouncementsDriveTheMatchClock)
{
    // At 20.5 the time left is 600 - 10.5 = 589.5, rounded up to 590. The pause from 30 to 90 uses
    // up no time, and texts that merely resemble an announcement change nothing.
    const struct {
        double time;
        const char* text;
        int remaining;
    } steps[] = {
        {10, "Match ends in 10 minutes\n", 600},
        {20.5, "Match ends in Ten moments\n", 590},
        {30, "Match paused\n", 580},
        {90, "Match unpaused\n", 580},
        {95, "3 minutes remaining, or so\n", 575},
        {99, "3 minutes remaining\n", 180},
    };
    for (const auto& [time, text, remaining] : steps) {
        cl.time = time;
        Shown({text});
        EXPECT_EQ(CL_MatchTimeRemaining(), remaining) << text;
    }
    Shown({"The match is over\n"});
    EXPECT_FALSE(CL_HasMatchClock());
}

TEST_F(Scanner, ChatIsStampedUnlessItQuotesTheClock)
{
    support::Run("disconnect; hv_timestamp 1");
    EXPECT_EQ(CL_ChatStamp("\1ann: hi\n"), nullptr);
    CL_SetMatchClock(10, 3);
    EXPECT_EQ(CL_ChatStamp("\1ann: quad at 10:02\n"), nullptr);
    // An octal escape takes at most three digits, so the expected text is "10", a single byte and
    // "03".
    EXPECT_STREQ(CL_ChatStamp("\1ann: quad at 0:02\n"), "10\33003");
    support::Run("hv_timestamp 2");
    EXPECT_STREQ(CL_ChatStamp("\1ann: hi\n"), "03");

    // A text that quotes no time counts as quoting ten seconds past the end.
    CL_SetMatchClock(0, 5);
    // The clock starts 5 seconds before the end. After 13 seconds it stands at -8, 2 away from the
    // assumed -10, and no stamp is given; after 12.5 it is 2.5 away and the stamp appears.
    for (const auto& [late, stamped] : {std::pair{13.0, false}, {16.5, false}, {18.5, true}, {12.5, true}}) {
        cl.time = cl.match_start_time + late;
        EXPECT_EQ(CL_ChatStamp("\1ann: hi\n") != nullptr, stamped) << late;
    }
}

TEST_F(Scanner, TheVersionIsToldOnceInTwentySecondsAndNothingElseRunsMeanwhile)
{
    support::Run("map start");
    support::RunFrames(10);
    const auto answered = [] {
        SZ_Clear(cls.message);
        Shown({"\1ann: k_version\n"});
        return std::string(cls.message.data, cls.message.data + cls.message.cursize);
    };

    // This waits in the command buffer and would end the connection if answering also ran what is
    // queued there.
    Cbuf_AddText("disconnect\n");
    EXPECT_THAT(answered(), HasSubstr("say Holvarin version "));
    EXPECT_EQ(cls.state, CLIENT_CONNECTED);
    realtime += 19;
    EXPECT_EQ(answered(), "");
    realtime += 2;
    EXPECT_NE(answered(), "");
}
