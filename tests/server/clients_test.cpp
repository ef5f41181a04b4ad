// What the server makes of what its clients send.

#include "foundation/random.h"
#include "host/clients.h"
#include "host/host.h"
#include "matchers.h"
#include "net/driver.h"
#include "net/net.h"
#include "support/arena.h"
#include "support/remote_player.h"

#include <optional>

using namespace support;
using namespace std::string_literals;
using gamedata::Bytes;
using testing::HasSubstr;

namespace {

TEST(ClientMoves, SetAnglesButtonsAndImpulse)
{
    StartArena();
    RemotePlayer precise, coarse(0);
    const EntityFields& player = precise.Join({0, 0, STANDING}).fields;
    const EntityFields& other = coarse.Join({100, 0, STANDING}).fields;
    // Empties the stream of what joining sent, so that the next comparison sees the moves alone.
    precise.TakeStream();

    precise.Send({.pitch = 60, .yaw = 10.5f, .buttons = BUTTON_JUMP, .impulse = 7});
    // This move carries no impulse, and the 7 from the one before must survive it.
    precise.Send({.pitch = 60, .yaw = 10.5f, .buttons = BUTTON_JUMP});
    // 45 degrees is exactly 32 of 256 steps, so even an angle of one byte carries it unchanged.
    coarse.Send({.yaw = 45, .buttons = BUTTON_ATTACK});
    EXPECT_EQ(precise.TakeStream(), "");
    EXPECT_THAT(player.view_angle, IsAt(60, 10.5, 0));
    // The body leans the other way by a third of the view's pitch: 60 becomes -20.
    EXPECT_THAT(player.angles, IsAt(-20, 10.5, 0));
    EXPECT_TRUE(player.jump_button == 1 && player.attack_button == 0 && player.impulse == 7);
    EXPECT_TRUE(other.view_angle[YAW] == 45 && other.attack_button == 1);

    precise.Send({.pitch = 85});
    // 85 is held at 80, and the client is told so: 80 * 256 / 360 is 56.9, cut to 56, which is
    // 0x38.
    EXPECT_EQ(precise.TakeStream(), "\x0a\x38\0\0"s) << "80 degrees";
    precise.Send({.pitch = -75});
    RunFrames(1);
    EXPECT_EQ(player.view_angle[PITCH], -70);
    support::Run("hv_fullpitch 1");
    precise.Send({.pitch = -90});
    RunFrames(1);
    EXPECT_EQ(player.view_angle[PITCH], -90);
}

TEST(ClientCommands, OnlyAWholeWordOfTheListIsRun)
{
    StartArena();
    RemotePlayer player;
    player.Join({0, 0, STANDING});
    // The refusals are printed only for developers. The alias checks that a client cannot reach
    // the server's own console commands.
    support::Run("developer 1; alias pinged \"echo leaked\"");

    // Some of these begin with an allowed word, others hide one behind a separator; the refusal
    // repeats the line as it came.
    for (std::string line : {"quit", "pinged", "namemaker", "pausable 0", "ping;quit", "\nping", ""}) {
        player.Command(line);
        RunFrames(1);
        EXPECT_EQ(TakeOutput(), "p0 tried to " + line + "\n");
    }
    player.Command("PiNg");
    EXPECT_THAT(player.TakeStream(), HasSubstr("Client ping times:"));
}

// One message that repeats the lines for as long as they fit.
Bytes Flood(std::initializer_list<std::string> lines)
{
    gamedata::ByteWriter message;
    // The size is tested between rounds only, so the last round may go past 900: "pause" takes 7
    // bytes, and 129 rounds make 903.
    while (message.bytes.size() < 900) {
        for (const std::string& line : lines)
            message.Byte(clc_stringcmd).Text(line).Byte(0);
    }
    return message.bytes;
}

TEST(ClientCommands, AFloodThrowsNobodyOut)
{
    StartArena();
    support::Run("hv_connectmute 0");
    RemotePlayer flooder, victim, joining;
    flooder.Join({0, 0, STANDING});
    victim.Join({100, 0, STANDING});
    // A large signon leaves less room in the stream of the client that joins after the floods.
    while (sv.signon.cursize < MAX_MSGLEN / 2)
        MSG_WriteByte(sv.signon, svc_nop);

    for (const Bytes& flood :
         {Flood({"pause"}), Flood({"say hello"}), Flood({"name abcdefghijklmno"}), Flood({"color 1", "color 2"})}) {
        for (int count = 0; count < 40; count++)
            flooder.Send(flood);
        flooder.TakeStream();
        victim.TakeStream();
        // The third client is connected but has not joined yet, and it too must outlast the
        // floods.
        ASSERT_EQ(net_activeconnections, 3);
    }
    joining.Join({200, 0, STANDING});
    EXPECT_TRUE(joining.Slot().spawned);
}

TEST(ClientCommands, AClientThatHasStoppedReadingSilencesNobody)
{
    StartArena();
    support::Run("hv_connectmute 0");
    RemotePlayer speaker, stalled;
    speaker.Join({0, 0, STANDING});
    stalled.Join({100, 0, STANDING});
    host_client = &stalled.Slot();
    // This message is sent by the next frame and not acknowledged, so whatever follows has to wait
    // in the client's buffer.
    Host_ClientPrintf("never acknowledged");
    RunFrames(1);
    // Leaves at most 1000 bytes free, little enough for a flood of chat to fill.
    while (stalled.Slot().message.room() > 1000)
        MSG_WriteByte(stalled.Slot().message, svc_nop);

    support::Run("developer 1");
    speaker.Send(Flood({"say flood"}));
    // One flood holds 82 lines, of which only a few may be passed on.
    EXPECT_LT(speaker.TakeStream().size(), 150u);
    EXPECT_THAT(TakeOutput(), HasSubstr("p0 floods; dropped say flood\n"));
    // After three quiet seconds the speaker is heard again, with all three lines.
    realtime += 3;
    for (const char* line : {"say one", "say two", "say three"})
        speaker.Command(line);
    EXPECT_THAT(speaker.TakeStream(), HasSubstr(": three\n"));
}

TEST(ClientMessages, AnEndlessRunOfThemDoesNotHoldUpTheFrame)
{
    StartArena();
    RemotePlayer player;
    // Static, because the lambda that counts it down captures nothing.
    static int messages_left = 100000;
    net_drivers[DRIVER_DATAGRAM].GetMessage = [](KSocket&) {
        SZ_Clear(net_message);
        MSG_WriteByte(net_message, clc_nop);
        return --messages_left > 0 ? Received::Unreliable : Received::Nothing;
    };
    RunFrames(1);
    // Messages left over show that the frame stopped reading by itself.
    EXPECT_GT(messages_left, 0);
    EXPECT_TRUE(player.Slot().active);
}

TEST(ClientMessages, ABadOneDropsItsSenderOnly)
{
    StartArena();
    RemotePlayer witness;
    witness.Join({100, 0, STANDING});
    const struct {
        Bytes message;
        // What the console prints before the removal; a client that leaves by itself gives no
        // reason.
        std::string reason;
    } cases[] = {
        {{clc_nop, clc_disconnect}, ""},
        {{0}, "SV_ReadClientMessage: unknown command char\n"},
        {{clc_move, 1, 2, 3}, "SV_ReadClientMessage: badread\n"},
        {{clc_stringcmd, 'x'}, "SV_ReadClientMessage: badread\n"},
    };
    for (const auto& [message, reason] : cases) {
        RemotePlayer sender;
        sender.TakeStream();
        TakeOutput();
        sender.Send(message);
        // The last byte sent is the order to disconnect.
        EXPECT_THAT(sender.TakeStream(), testing::EndsWith("\x02"));
        EXPECT_EQ(TakeOutput(), reason + "Client unconnected removed\n");
        EXPECT_EQ(net_activeconnections, 1);
        // The witness has slot 0 and the sender slot 1, whose name, score and colours are all sent
        // as empty.
        EXPECT_THAT(witness.TakeStream(), HasSubstr("\x0d\x01\0\x0e\x01\0\0\x11\x01\0"s)) << "a blank scoreboard line";
    }
}

TEST(Dropping, TheGameLogicHearsOfAPoliteDropButNotOfAnOverflow)
{
    auto progs = ArenaProgs();
    progs.Begin("client_disconnect_func");
    // Each call of note shows up as one frag of the client it is made for, which is what the end
    // of the test counts.
    progs.Call("note");
    progs.End();
    StartArena(Hall(), progs);
    RemotePlayer leaver, proxy(PEER_BLAVIK);
    const Edict& polite = leaver.Join({0, 0, STANDING});
    const Edict& flooded = proxy.Join({100, 0, STANDING});
    leaver.TakeStream();
    EXPECT_TRUE(net_blavikconnected);

    leaver.Slot().dropasap = true;
    host_client = &proxy.Slot();
    // Nine times 1000 spaces, with nothing read in between, are more than the client's buffer
    // holds.
    for (int i = 0; i < 9; i++)
        Host_ClientPrintf("%1000s", "");
    RunFrames(1);
    EXPECT_EQ(net_activeconnections, 0);
    EXPECT_EQ(polite.fields.frags, 1);
    // The overflow still closes the connection and clears the proxy's flag, but the game logic is
    // not called.
    EXPECT_EQ(flooded.fields.frags, 0);
    EXPECT_FALSE(net_blavikconnected);
}

TEST(Dropping, ASignonTooLargeForTheStreamCostsOnlyThatClient)
{
    StartArena();
    RemotePlayer inside, late;
    inside.Join({0, 0, STANDING});
    late.TakeStream();
    // Runs until the signon is one byte more than the largest message.
    while (sv.signon.cursize <= MAX_MSGLEN)
        MSG_WriteByte(sv.signon, svc_nop);

    late.Command("prespawn");
    RunFrames(1);
    EXPECT_THAT(TakeOutput(), HasSubstr("too large for unconnected\n"));
    EXPECT_TRUE(inside.Slot().active && !late.Slot().active);
}

Bytes RandomMessage(RandomGenerator& random)
{
    const std::string commands[] = {"status", "god",   "notarget", "fly",   "name",  "noclip",   "say",
                                    "tell",   "color", "kill",     "pause", "spawn", "say_team", "begin",
                                    "kick",   "ping",  "prespawn", "give",  "ban",   "kcexec"};
    // Chosen for their edges: one more than the largest int, a number too large for a float, a
    // lone quote, format directives, a line break and a very long word.
    const std::string words[] = {"",  "#", "1",  "-1",  "2147483648", "nan", "1e39", "\"",   "%s%n",
                                 "h", "a", "6a", "p0 ", "\n",         "//",  "\x80", "note", std::string(300, 'w')};
    const auto pick = [&](const auto& list) { return list[random.Next() % std::size(list)]; };

    gamedata::ByteWriter message;
    // Two messages in three are commands. Nineteen in twenty of the others are moves with random
    // contents, and the rest are any byte with up to 29 more behind it.
    if (random.Next() % 3) {
        message.Byte(clc_stringcmd).Text(pick(commands));
        for (int count = random.Next() % 4; count > 0; count--)
            message.Text(" " + pick(words));
        return message.Byte(0).bytes;
    }
    const bool is_move = random.Next() % 20;
    message.Byte(is_move ? clc_move : random.Next() % 256);
    for (int count = is_move ? 18 : random.Next() % 30; count > 0; count--)
        message.Byte(random.Next() % 256);
    return message.bytes;
}

// With the sample game's logic, and in co-operative play, where cheats and kicks are allowed.
TEST(ClientMessages, NoOrderOrContentEndsTheServer)
{
    BootDedicatedServer(4);
    support::Run("coop 1; hv_connectmute 0; map start");
    std::optional<RemotePlayer> players[4];
    // The fixed seed makes each run send the same messages.
    RandomGenerator random(1);
    int frames_in_game = 0;

    for (int frame = 0; frame < 1500; frame++) {
        // Every dropped player is released before any new one connects in the next loop.
        for (auto& player : players) {
            if (player && !player->Slot().active)
                player.reset();
        }
        for (auto& player : players) {
            if (!player)
                player.emplace();
        }
        for (auto& player : players) {
            player->Receive();
            for (int count = random.Next() % 4; count > 0; count--)
                player->Send(RandomMessage(random));
            // Counts the players in the game in each frame, at most 4 * 1500. Without this count
            // the test could pass with everybody stuck at the door.
            frames_in_game += player->Slot().spawned;
        }
        RunFrames(1);
        TakeOutput();
    }
    EXPECT_TRUE(sv.active);
    EXPECT_GT(frames_in_game, 500);
}

} // namespace
