/*
 * Runs client commands on a server and compares what each player is told. The fixture makes three
 * slots look like spawned players with idle sockets. Send then makes one of them the current
 * client, executes the line, collects the three message streams and empties them. Muting and flood
 * control go by sv.time, net_time and fields of the socket, which the tests set by hand instead of
 * waiting.
 */
#include "foundation/command.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "net/net.h"
#include "progs/edict.h"
#include "server/server.h"
#include "support/engine.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The values index svs.clients and the sockets, and PLAYERS is their number.
enum Player { ANN, BOB, CAT, PLAYERS };

// Three players in the game, whose connections are never used: the tests read their streams.
class Chat : public testing::Test {
protected:
    void SetUp() override
    {
        support::BootDedicatedServer(4);
        // The mute for new connections is switched off here, as it would silence the other tests;
        // the test that needs it turns it on again.
        support::Run("map start; hv_connectmute 0\n");
        sv.time = 100;
        for (const Player player : {ANN, BOB, CAT}) {
            Client& client = svs.clients[player];
            client.active = client.spawned = true;
            client.netconnection = &sockets[player];
            client.message = SZ_Over(client.message_buffer);
            COM_CopyString(client.name, std::array{"ann", "bob", "cat"}[player]);
        }
    }

    // Returns what each player is told, with "|" before each print.
    std::vector<std::string> Send(Player sender, const std::string& line)
    {
        // The command handlers take the sender from these two globals, so both have to be set
        // before the line is executed.
        host_client = &svs.clients[sender];
        sv_player = host_client->edict;
        Cmd_ExecuteString(line.c_str(), src_client);

        std::vector<std::string> told;
        for (Client& client : SV_Clients().first(PLAYERS)) {
            std::string& text = told.emplace_back(client.message.data, client.message.data + client.message.cursize);
            // Each print ends with a zero and begins with the svc_print byte. Dropping the one and
            // replacing the other leaves text that can be compared.
            std::erase(text, '\0');
            std::ranges::replace(text, char(svc_print), '|');
            // Without this the next Send would return these lines again.
            SZ_Clear(client.message);
        }
        return told;
    }

    // Judged by what CAT receives. Testing the end of the line leaves out the sender's name, which
    // may have changed.
    bool IsHeard(Player sender) { return Send(sender, "say x")[CAT].ends_with(": x\n"); }

    KSocket sockets[PLAYERS] = {};
};

} // namespace

TEST_F(Chat, LinesAreUnquotedCleanedAndCut)
{
    // The long line shows the limit: \1, "ann: ", 56 characters and the newline make 63, or 64
    // with the closing zero. A percent sign must come through as typed, and without teamplay a
    // team message goes to everyone.
    const struct {
        std::string command, line;
    } cases[] = {
        {"say", ""},
        {"say two  words", "|\1ann: two  words\n"},
        {"say \"100%s\"", "|\1ann: 100%s\n"},
        {"say \"", "|\1ann: \n"},
        {"say a\rb", "|\1ann: a\215b\n"},
        {"say " + std::string(100, 'x'), "|\1ann: " + std::string(56, 'x') + "\n"},
        {"say_team no teams", "|\1ann: no teams\n"},
    };
    for (const auto& [command, line] : cases)
        EXPECT_THAT(Send(ANN, command), testing::Each(line)) << command;
}

TEST_F(Chat, TeamChatFollowsTheBottomColour)
{
    support::Run("teamplay 1\n");
    Send(ANN, "color 1 4");
    Send(BOB, "color 4 2");
    // A single number sets both colours and keeps its low four bits: 20 becomes 4, the same bottom
    // colour as ANN's.
    Send(CAT, "color 20");
    EXPECT_THAT(Send(ANN, "say_team go"), ElementsAre("|\1(ann): go\n", "", "|\1(ann): go\n"));
}

TEST_F(Chat, DroppedMessagesCountAgainstTheFlooderToo)
{
    support::Run("hv_spam_rate 2; hv_spam_grace 3\n");
    // The times fit a debt of 2 seconds per attempt that may reach 3 * 2 = 6. Three attempts at
    // 100 bring it to 6, and the fourth to 8. At 102 it would be 6 again if the dropped line had
    // not counted, but it is 8. At 106 it is back at 6, so the line is heard.
    const struct {
        double time;
        bool heard;
    } attempts[] = {{100, true}, {100, true}, {100, true}, {100, false}, {102, false}, {106, true}};
    for (const auto& [time, heard] : attempts) {
        sv.time = time;
        EXPECT_EQ(IsHeard(ANN), heard) << time;
    }
    // The debt is kept for each client, so BOB is free to speak.
    EXPECT_TRUE(IsHeard(BOB));
}

TEST_F(Chat, NewcomersAndThoseWhoJustChangedAreMuted)
{
    support::Run("hv_tempmute 1\n");
    // This changes the top colour alone and so brings no mute. The next one changes the bottom
    // colour, which does.
    Send(ANN, "color 3 0");
    EXPECT_TRUE(IsHeard(ANN));
    Send(ANN, "color 3 3");
    Send(BOB, "name robert");
    sv.time += 0.9;
    EXPECT_FALSE(IsHeard(ANN));
    EXPECT_FALSE(IsHeard(BOB));
    // BOB is still within his second of silence; the kind of peer alone lifts it.
    sockets[BOB].peer_kind = PEER_BLAVIK;
    EXPECT_TRUE(IsHeard(BOB));
    // 0.9 + 0.2 = 1.1 seconds, just past the mute of 1.
    sv.time += 0.2;
    EXPECT_TRUE(IsHeard(ANN));

    support::Run("hv_connectmute 3\n");
    // This mute is measured in net_time from when the socket connected, not in sv.time.
    sockets[ANN].connect_time = net_time - 2.9;
    EXPECT_FALSE(IsHeard(ANN));
    sockets[ANN].connect_time = net_time - 3.1;
    EXPECT_TRUE(IsHeard(ANN));
}

TEST_F(Chat, OnlyAProxyMayTell)
{
    EXPECT_THAT(Send(ANN, "tell bob psst"), ElementsAre("|\1Tell is diabled on this server\n", "", ""));
    sockets[ANN].peer_kind = PEER_BLAVIK;
    // The name is matched whatever its case and stays in the text, and neither the sender nor CAT
    // gets a copy.
    EXPECT_THAT(Send(ANN, "tell BOB psst"), ElementsAre("", "|ann: BOB psst\n", ""));
}

TEST_F(Chat, NamesAreCutAndKeptOnOneLine)
{
    Send(ANN, "name \"a\nb\rc and far too long\"");
    // The name is cut to 15 characters. A newline turns into a space and a carriage return into
    // \215, so neither can break the line where the name is printed.
    EXPECT_STREQ(svs.clients[ANN].name, "a b\215c and far t");
    EXPECT_THAT(support::TakeOutput(), HasSubstr("ann renamed to a b"));
}
