#include "fixture.h"
#include "net/lan_search.h"
#include "net/poll.h"
#include "net/search.h"

#include <gmock/gmock.h>

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::string ServerInfo(const std::string& address, const std::string& name, char protocol = 3)
{
    return ControlPacket("\x83" + address + '\0' + name + "\0start\0\2\10"s + protocol);
}

// What the polls print until they have printed the text, or ten seconds have passed.
std::string PollUntil(const std::string& text)
{
    std::string output;
    for (int i = 0; i < 1000 && output.find(text) == output.npos; i++) {
        os::Sleep(10);
        NET_Poll();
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

    BareSocket().Send(ServerInfo("10.0.0.9:1", "on this machine"), searcher);
    const BareSocket elsewhere(os::IP_LOOPBACK + 1);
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
    EXPECT_EQ(NET_FindCachedHost("named")->addr, elsewhere.Address());
}

TEST(RemoteQueries, OnlyTheServerThatWasAskedIsHeard)
{
    BootNetwork();
    BareSocket server;
    const std::string address = WINS_AddrToString(server.Address());
    support::Run("rcon_password sesame; rcon_server " + address + "\n");

    const struct {
        std::string command, request, reply_code, reply_fields, printed;
    } cases[] = {
        {"rcon say \"hi\"", "\5sesame\0say \"hi\"\0"s, "\x86", "\0"s, "honest\n"},
        {"test2 " + address, "\4\0"s, "\x85", "\0value\0"s, "honest            value           \n"},
        {"test " + address, "\3\0"s, "\x84\0"s, "\0\x4d\0\0\0\7\0\0\0\x78\0\0\0here\0"s,
         "honest\n  frags:  7  colors:4 13  time:2\n  here\n"},
    };
    for (const auto& query : cases) {
        while (support::Run(query.command + "\n").starts_with("There is already")) {
            os::Sleep(10);
            NET_Poll();
        }
        ASSERT_EQ(server.Receive(), ControlPacket(query.request));
        BareSocket().Send(ControlPacket(query.reply_code + "forged" + query.reply_fields), server.sender);
        server.Send(ControlPacket(query.reply_code + "honest" + query.reply_fields), server.sender);
        EXPECT_EQ(PollUntil(query.printed), query.printed);
        while (server.Receive()) {
        }
    }
}

TEST(RemoteQueries, AListeningServerKeepsItsOwnPort)
{
    BootNetwork();
    listening = true;
    support::Run("test 127.0.0.1:" + std::to_string(BareSocket().Address().port) + "\n");
    EXPECT_EQ(support::Run("port\n"), "\"port\" is \"26000\"\n");
}

TEST(Poll, ProceduresRunOnceInTheOrderOfTheirTimes)
{
    static std::string order;
    static PollProcedure a{[] { order += 'a'; }}, b{[] { order += 'b'; }}, never{[] { order += '!'; }};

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
    EXPECT_THAT(support::Run("maxplayers 2\n"), HasSubstr("can not be changed"));
    support::Run("map no_such_map\n");

    EXPECT_EQ(support::Run("maxplayers 9\n"), "\"maxplayers\" set to \"4\"\n");
    support::Run("maxplayers 0\n");
    EXPECT_EQ(support::Run("maxplayers; listen\n"), "\"maxplayers\" is \"1\"\n\"listen\" is \"0\"\n");
    EXPECT_EQ(Cvar_VariableValue("deathmatch"), 0);

    EXPECT_EQ(support::Run("port 1234; port 65535; port\n"),
              "Bad value, must be between 1 and 65534\n\"port\" is \"1234\"\n");
}
