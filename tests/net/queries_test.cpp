/*
 * Tests the control packets that travel outside a game: the LAN search, the connection handshake,
 * the player and rule queries and the remote console, together with the poll schedule and the
 * network commands. A bare socket plays the server or the asking client, and its answers are
 * handmade or random. Most queries go on over several calls of NET_Poll, so the tests poll until
 * the expected text or the end of the query. Random answers come from fixed seeds, so a failure
 * can be repeated.
 */
#include "fixture.h"
#include "foundation/command.h"
#include "foundation/random.h"
#include "foundation/system.h"
#include "host/hooks.h"
#include "net/handshake.h"
#include "net/lan_search.h"
#include "net/poll.h"
#include "net/rcon.h"
#include "net/search.h"

#include <gmock/gmock.h>

#include <thread>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The code 0x83, then the address, the name and the map as strings, and three single bytes; \10 is
// octal for 8. The search takes protocol 3 as its own and marks a server with another one by a
// star.
std::string ServerInfo(const std::string& address, const std::string& name, char protocol = 3)
{
    return ControlPacket("\x83" + address + '\0' + name + "\0start\0\2\10"s + protocol);
}

// Mostly a control packet with that code, so that it gets past the first checks; of any size up to the largest.
std::string RandomReply(RandomGenerator& random, char code)
{
    // ControlPacket and the code add 5 bytes, so the last two sizes give a packet of exactly
    // NET_MAXMESSAGE and one of 65507 bytes, the most that UDP carries over IPv4.
    const int sizes[] = {random.Next() % 12, random.Next() % 64, random.Next() % 3000, NET_MAXMESSAGE - 5, 65502};
    const bool terminated = random.Next() % 2;
    std::string fields(sizes[random.Next() % std::size(sizes)], '\0');
    // The first alphabet has zeros, so strings end early, and format characters that must not be
    // interpreted. The second never yields a zero, so a string runs on to the end of the packet.
    for (char& byte : fields)
        byte = terminated ? "\0\1\2\n\r%sn\x7f\x80\xff"[random.Next() % 11] : char(1 + random.Next() % 254);

    // One in eight has no control header, one in eight a random code, and the rest the code asked
    // for.
    const int kind = random.Next() % 8;
    return kind == 0 ? fields : ControlPacket((kind == 1 ? char(random.Next()) : code) + fields);
}

// What the polls print until they have printed the text, or ten seconds have passed.
std::string PollUntil(const std::string& text)
{
    std::string output;
    for (int i = 0; i < 1000 && output.find(text) == output.npos; i++) {
        os::Sleep(10);
        NET_Poll();
        // Output is collected across polls, so a text that is printed in pieces is still found.
        output += support::TakeOutput();
    }
    return output;
}

} // namespace

TEST(Search, AnswersGetUniqueNamesAndEachServerOneEntry)
{
    BootNetwork();
    LanDriver& lan = Datagram_LanDrivers()[0];
    const NetAddress searcher = os::UdpOwnAddress(lan.controlSock);

    // Answers from the searcher's own machine are left out, so the other replies come from the
    // next loopback address.
    BareSocket().Send(ServerInfo("10.0.0.9:1", "on this machine"), searcher);
    const BareSocket elsewhere(os::IP_LOOPBACK + 1);
    // They wait in the control socket before the search begins. The second repeats a known address
    // and is dropped. Alpha equals alpha without regard to case and becomes Alpha0; the next alpha
    // finds 0 taken and gets 1. The long name is cut to 15 characters, star included, and the
    // second empty name becomes 0. The cache holds eight, so the ninth server is left out. The cut
    // packet is written as two literals because \x83 would otherwise swallow the digits after it.
    for (const std::string& reply : {
             ServerInfo("10.0.0.1:1", "alpha"),
             ServerInfo("10.0.0.1:1", "the same again"),
             ServerInfo("10.0.0.1:2", "Alpha"),
             ServerInfo("10.0.0.3:1", "alpha"),
             ""s,
             ControlPacket("\x83"
                           "10.0.0.8:1\0cut short"s),
             ServerInfo("10.0.0.4:1", "a name that is too long", 2),
             ServerInfo("10.0.0.5:1", ""),
             ServerInfo("10.0.0.6:1", ""),
             ServerInfo("not.a.number", "named"),
             ServerInfo("10.0.0.7:1", "eighth"),
             ServerInfo("10.0.0.7:2", "ninth"),
         })
        elsewhere.Send(reply, searcher);
    Datagram_SearchLan(lan, false);

    std::vector<std::string> names;
    for (const HostCacheEntry& host : NET_CachedHosts())
        names.push_back(host.name);
    EXPECT_THAT(names, ElementsAre("alpha", "Alpha0", "alpha1", "*a name that is", "", "0", "named", "eighth"));
    EXPECT_STREQ(NET_FindCachedHost("ALPHA0")->cname, "10.0.0.1:2");
    // The entry keeps the address that the answer came from, so one that advertises no usable
    // address can still be reached.
    EXPECT_EQ(NET_FindCachedHost("named")->addr, elsewhere.Address());
}

TEST(Search, AListenServerListsItselfFirstAndKeepsTheOthers)
{
    BootNetwork();
    sv.active = true;
    Cvar_Set(hostname, NET_UNNAMED_HOST);
    const NetAddress searcher = os::UdpOwnAddress(Datagram_LanDrivers()[0].controlSock);
    const BareSocket elsewhere(os::IP_LOOPBACK + 1);

    // The search must be running before the answers are sent. The first answer comes after the
    // first broadcast and the other after the second, which must not clear the list.
    support::Run("slist\n");
    elsewhere.Send(ServerInfo("10.0.0.1:1", "alpha"), searcher);
    EXPECT_THAT(PollUntil("alpha"), HasSubstr("alpha"));
    os::Sleep(800); // past the second broadcast
    elsewhere.Send(ServerInfo("10.0.0.2:1", "beta"), searcher);
    EXPECT_THAT(PollUntil("== end list =="), HasSubstr("beta"));

    std::vector<std::string> names;
    for (const HostCacheEntry& host : NET_CachedHosts())
        names.push_back(host.name);
    EXPECT_THAT(names, ElementsAre("local", "alpha", "beta"));
    // This is the name that connects over loopback.
    EXPECT_STREQ(hostcache[0].cname, "local");
}

TEST(Search, RandomAnswersLeaveTheCacheSound)
{
    BootNetwork();
    LanDriver& lan = Datagram_LanDrivers()[0];
    const BareSocket elsewhere(os::IP_LOOPBACK + 1);
    RandomGenerator random(1);

    for (int search = 0; search < 200; search++) {
        for (int reply = 0; reply < 30; reply++) {
            std::string fields(random.Next() % 80, '\0');
            for (char& byte : fields)
                byte = "\0\0\0.:19zZ\x7f\xfe\xff"[random.Next() % 12];
            elsewhere.Send(ControlPacket("\x83" + fields), os::UdpOwnAddress(lan.controlSock));
        }
        // Empties the cache, which would otherwise be full after a few searches and refuse the
        // rest.
        hostcache_count = 0;
        Datagram_SearchLan(lan, false);
        // Finding each entry by its own name proves that no earlier entry has the same one; a
        // search by name would stop at that one.
        for (const HostCacheEntry& host : NET_CachedHosts())
            ASSERT_EQ(NET_FindCachedHost(host.name), &host);
    }
}

TEST(Handshake, TheClientFollowsOnlyTheServersAnswer)
{
    BootNetwork();
    sys_dedicated = true; // no screen to refresh
    support::Run("hv_password 258.9\n");
    BareSocket server;
    // The client connects to this port, so its request reaches the test's socket.
    host_port = server.Address().port;

    // 0x81 accepts and is followed by the port as four little-endian bytes: 39 30 is 0x3039, or
    // 12345. The bytes behind it are optional, and with 0x22 instead of 0x21 among them the client
    // moves to a new local port. A port cut short is a bad response. 0x82 refuses with a text,
    // whose percent signs must be printed as they are.
    const struct {
        std::string answer, printed;
        bool connects, moves;
    } cases[] = {
        {"\x81\x39\x30\0\0\1\x22\0"s, "Connection accepted\n", true, true},
        {"\x81\x39\x30\0\0\1\x21\0"s, "Connection accepted\n", true, false},
        {"\x81\x39\x30\0\0"s, "Connection accepted\n", true, false},
        {"\x81\x39"s, "Bad Response\n", false, false},
        {"\x82No %s%n\n\0"s, "No %s%n\n", false, false},
        {"\x83"s, "Bad Response\n", false, false},
    };
    for (const auto& expected : cases) {
        std::optional<std::string> request;
        // The connect call blocks until it has its answer, so the server must answer from a second
        // thread. The request is compared after the join, when that thread no longer writes to it.
        std::thread answering([&] {
            for (int i = 0; i < 5000 && !(request = server.Receive()); i++)
                os::Sleep(1);
            // A refusal from another socket, an empty datagram and noise come before the real
            // answer, and the client must pass over them.
            BareSocket().Send(ControlPacket("\x82stranger\0"s), server.sender);
            for (const std::string& datagram : {""s, "noise"s, ControlPacket(expected.answer)})
                server.Send(datagram, server.sender);
        });
        net_driverlevel = DRIVER_DATAGRAM;
        KSocket* sock = Datagram_ConnectLan(Datagram_LanDrivers()[0], "127.0.0.1");
        answering.join();

        // The length 0x13 is 19 bytes. The last four are the password as a little-endian whole
        // number: 258.9 loses its fraction, and 258 is 02 01 00 00.
        EXPECT_EQ(request, "\x80\0\0\x13\1KERFU\0\3\1\x31\0\2\1\0\0"s);
        EXPECT_THAT(support::TakeOutput(), testing::EndsWith(expected.printed));
        ASSERT_EQ(sock != nullptr, expected.connects);
        if (sock) {
            EXPECT_EQ(sock->addr.port, 12345);
            EXPECT_EQ(AddressOf(sock) != server.sender, expected.moves);
        }
        NET_Close(sock);
        // A failed attempt must not leave a socket behind either.
        EXPECT_EQ(net_activesockets, nullptr);
    }
}

TEST(Handshake, RandomAnswersEndInAConnectionOrInNothing)
{
    BootNetwork();
    sys_dedicated = true; // no screen to refresh
    BareSocket server;
    host_port = server.Address().port;
    RandomGenerator random(2);

    int connections = 0;
    for (int attempt = 0; attempt < 400; attempt++) {
        std::thread answering([&] {
            for (int i = 0; i < 5000 && !server.Receive(); i++)
                os::Sleep(1);
            // The code alternates between accepting and refusing.
            server.Send(RandomReply(random, char(CTRL_REP_ACCEPT + attempt % 2)), server.sender);
            server.Send(ControlPacket("\x82no\0"s), server.sender); // in case that one is ignored
        });
        net_driverlevel = DRIVER_DATAGRAM;
        KSocket* sock = Datagram_ConnectLan(Datagram_LanDrivers()[0], "127.0.0.1");
        answering.join();
        connections += sock != nullptr;
        NET_Close(sock);
        ASSERT_EQ(net_activesockets, nullptr);
    }
    // If none had connected, the accepting path would have gone untested.
    EXPECT_GT(connections, 0);
}

TEST(RemoteQueries, EndHoweverManyRandomAnswersCome)
{
    BootNetwork();
    BareSocket server;
    const std::string address = WINS_AddrToString(server.Address());
    support::Run("rcon_password sesame; rcon_server " + address + "\n");
    RandomGenerator random(3);

    const struct {
        std::string command;
        ControlCode reply;
        int times;
    } queries[] = {{"test " + address, CTRL_REP_PLAYER_INFO, 1},
                   {"test2 " + address, CTRL_REP_RULE_INFO, 10},
                   {"rcon status", CTRL_REP_RCON, 20}};
    for (const auto& query : queries) {
        for (int time = 0; time < query.times; time++) {
            support::Run(query.command + "\n");
            // While a query is pending, this command without an address answers with that text, so
            // it serves as the test for the end. The query must end within 2000 rounds of at least
            // 5 ms each.
            for (int poll = 0; support::Run("test\n").starts_with("There is already"); poll++) {
                ASSERT_LT(poll, 2000) << query.command;
                // Drains the requests and leaves sender at the latest one, where the random answer
                // goes.
                while (server.Receive()) {
                }
                server.Send(RandomReply(random, char(query.reply)), server.sender);
                os::Sleep(5);
                NET_Poll();
                // Answers do arrive, so the query must not end by reporting silence.
                ASSERT_THAT(support::TakeOutput(), testing::Not(HasSubstr("no response")));
            }
        }
    }
}

TEST(RemoteQueries, OnlyTheServerThatWasAskedIsHeard)
{
    BootNetwork();
    BareSocket server;
    const std::string address = WINS_AddrToString(server.Address());
    support::Run("rcon_password sesame; rcon_server " + address + "\n");

    // In the last answer 0x4d is 77, or 4 * 16 + 13, printed as colours 4 and 13; the frags are 7,
    // and 0x78 is 120 seconds, printed as 2 minutes.
    const struct {
        std::string command, request, reply_code, reply_fields, printed;
    } cases[] = {
        {"rcon say \"hi\"", "\5sesame\0say \"hi\"\0"s, "\x86", "\0"s, "honest\n"},
        {"test2 " + address, "\4\0"s, "\x85", "\0value\0"s, "honest            value           \n"},
        {"test " + address, "\3\0"s, "\x84\0"s, "\0\x4d\0\0\0\7\0\0\0\x78\0\0\0here\0"s,
         "honest\n  frags:  7  colors:4 13  time:2\n  here\n"},
    };
    for (const auto& query : cases) {
        // The query before may still be pending, so the command is tried again after each poll
        // until it is taken.
        while (support::Run(query.command + "\n").starts_with("There is already")) {
            os::Sleep(10);
            NET_Poll();
        }
        ASSERT_EQ(server.Receive(), ControlPacket(query.request));
        // The forged answer differs from the honest one in its name alone and arrives first. The
        // output is compared as a whole, so a single forged word would fail the test.
        BareSocket().Send(ControlPacket(query.reply_code + "forged" + query.reply_fields), server.sender);
        server.Send(ControlPacket(query.reply_code + "honest" + query.reply_fields), server.sender);
        EXPECT_EQ(PollUntil(query.printed), query.printed);
        // Requests that followed the answer must not be taken for the next case's.
        while (server.Receive()) {
        }
    }
}

TEST(RemoteConsole, ACommandThatEndsInAnErrorStopsTheCapture)
{
    BootNetwork();
    // Appending returns true while a remote command is being captured, which puts the 1 into the
    // error text.
    Cmd_AddCommand("fail", [] { Sys_Error("failed after %d", Rcon_AppendOutput("output")); });
    // The temporary socket finds a free port and closes again, so that the server can open it.
    const NetAddress server = {os::IP_LOOPBACK, BareSocket().Address().port};
    support::Run("rcon_password sesame; port " + std::to_string(server.port) + "; listen 1\n");

    BareSocket().Send(ControlPacket("\5sesame\0fail\0"s), server);
    EXPECT_EQ(support::FatalErrorOf(NET_CheckNewConnections), "failed after 1");
    // The error left the command halfway, and the capture must have ended all the same.
    EXPECT_FALSE(Rcon_AppendOutput("afterwards"));
}

// Printed text keeps 64 bytes free after itself; the note of a variable set keeps them beyond its name and value.
TEST(RemoteConsole, TheReplyKeepsRoomAtItsEnd)
{
    BootNetwork();
    Host_InstallHooks();
    static Cvar shade{"shade", ""};
    Cvar_RegisterVariable(shade);
    // The command's handler captures nothing, so its input has to be static.
    static int filled;
    static const char* printed;
    Cmd_AddCommand("fill", [] {
        Rcon_AppendOutput(std::string(filled, '.').c_str());
        if (printed)
            Rcon_AppendOutput(printed);
        else
            Cvar_Set(shade, "dark");
    });
    const NetAddress server = {os::IP_LOOPBACK, BareSocket().Address().port};
    support::Run("rcon_password sesame; port " + std::to_string(server.port) + "; listen 1\n");

    constexpr int BEFORE_TEXT = 6;                          // the header, the code and an empty string's end
    const std::string note = "\"shade\" set to \"dark\"\n"; // 9 bytes of name and value
    // The room left must be more than 9 + 64 = 73 bytes, hence the last 1: at this fill 74 are
    // left. The note itself is 22 bytes long and so reaches into the 64.
    const int last_note_fill = NET_MAXMESSAGE - BEFORE_TEXT - 64 - 9 - 1;
    // Printed text is counted in full and may leave exactly 64 bytes: 86 are left here, and 86 -
    // 22 is 64.
    const int last_print_fill = NET_MAXMESSAGE - BEFORE_TEXT - 64 - int(note.size());
    const struct {
        int fill;
        const char* printed;
        bool kept;
    } cases[] = {{last_note_fill, nullptr, true},
                 {last_note_fill + 1, nullptr, false},
                 {last_print_fill, note.c_str(), true},
                 {last_print_fill + 1, note.c_str(), false}};
    for (const auto& [fill, text, kept] : cases) {
        // Both must be set before NET_CheckNewConnections, which runs the command and sends the
        // reply before it returns.
        filled = fill;
        printed = text;
        BareSocket asker;
        asker.Send(ControlPacket("\5sesame\0fill\0"s), server);
        NET_CheckNewConnections();
        const std::optional<std::string> reply = asker.Receive();
        ASSERT_TRUE(reply) << fill;
        EXPECT_EQ(reply->ends_with(note + '\0'), kept) << fill << (text ? " printed" : " set");
        EXPECT_EQ(reply->size(), BEFORE_TEXT + fill + (kept ? note.size() : 0)) << fill;
    }
}

TEST(RemoteQueries, AListeningServerKeepsItsOwnPort)
{
    BootNetwork();
    listening = true;
    // The address names a port of its own, which must not replace the one that the server listens
    // on.
    support::Run("test 127.0.0.1:" + std::to_string(BareSocket().Address().port) + "\n");
    EXPECT_EQ(support::Run("port\n"), "\"port\" is \"26000\"\n");
}

TEST(Poll, ProceduresRunOnceInTheOrderOfTheirTimes)
{
    static std::string order;
    static PollProcedure a{[] { order += 'a'; }}, b{[] { order += 'b'; }}, never{[] { order += '!'; }};

    // Scheduling the same procedure again below moves it to a time far ahead, so this first time
    // must not count. Of the other two, b is due earlier and runs first, and the second poll finds
    // nothing left to run.
    NET_SchedulePollProcedure(never, -3);
    NET_SchedulePollProcedure(a, -100);
    NET_SchedulePollProcedure(b, -200);
    NET_SchedulePollProcedure(never, 1000);
    NET_Poll();
    NET_Poll();
    EXPECT_EQ(order, "ba");
}

TEST(NetCommands, SettingsAreCheckedAndSwitchListening)
{
    support::BootDedicatedServer(4);
    // The number of players is fixed while the server runs. The failed map command ends that, and
    // the changes below are then accepted.
    EXPECT_THAT(support::Run("maxplayers 2\n"), HasSubstr("can not be changed"));
    support::Run("map no_such_map\n");

    // Limited to the 4 slots from the boot. Below, 0 is raised to 1, and a single player switches
    // off both listening and deathmatch.
    EXPECT_EQ(support::Run("maxplayers 9\n"), "\"maxplayers\" set to \"4\"\n");
    support::Run("maxplayers 0\n");
    EXPECT_EQ(support::Run("maxplayers; listen\n"), "\"maxplayers\" is \"1\"\n\"listen\" is \"0\"\n");
    EXPECT_EQ(Cvar_VariableValue("deathmatch"), 0);

    // The refused 65535 leaves the port at 1234.
    EXPECT_EQ(support::Run("port 1234; port 65535; port\n"),
              "Bad value, must be between 1 and 65534\n\"port\" is \"1234\"\n");
}
