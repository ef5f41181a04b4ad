/*
 * Runs console commands on an engine inside the test process and checks what they print and what
 * they change in the client and the server. A command the server has to answer takes some frames
 * to get there and back, so Ask and SignOn run frames before anything is checked. The tests follow
 * a game's life, from starting a map or a demo to pausing, kicking, changing the game folder and
 * leaving.
 */
#include "client/client.h"
#include "foundation/cvar.h"
#include "server/server.h"
#include "support/engine.h"
#include "support/remote_player.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"

#include <gmock/gmock.h>

#include <chrono>
#include <set>

using testing::HasSubstr;

namespace {

// Waits at most 50 frames for the sign-on and throws away what was printed meanwhile. A failed
// ASSERT leaves this function, not the test that called it.
void SignOn(const std::string& command)
{
    support::Run(command + "\n");
    for (int frame = 0; frame < 50 && cls.signon != SIGNONS; frame++)
        support::RunFrames(1);
    ASSERT_EQ(cls.signon, SIGNONS);
    support::TakeOutput();
}

// What a command prints once the server has answered.
std::string Ask(const std::string& command)
{
    // Run hands over what is printed at once; the four frames carry the command to the server and
    // its answer back.
    const std::string at_once = support::Run(command + "\n");
    support::RunFrames(4);
    return at_once + support::TakeOutput();
}

} // namespace

TEST(GameCommands, MapSignsTheLocalPlayerOnAndItsCommandsReachTheServer)
{
    support::BootClient();
    EXPECT_EQ(support::Run("disconnect; mapname\n"), "no map loaded\n");
    SignOn("name ann; color 2 3; map start coop");

    EXPECT_STREQ(cls.mapstring, "map start coop \n");
    EXPECT_STREQ(cls.spawnparms, "coop ");
    EXPECT_EQ(support::Run("mapname\n"), "\"mapname\" is \"start\"\n");
    // The first colour takes the high four bits, the second the low four: 2 and 3 make 0x23.
    // Further down, 15 is cut to 13 for both, which makes 0xdd.
    EXPECT_EQ(cl.scores[0].colors, 0x23);

    Ask("name Ann Other; sv_allcolors 0; color 15");
    EXPECT_STREQ(cl.scores[0].name, "Ann Other");
    EXPECT_EQ(cl.scores[0].colors, 0xdd);
    EXPECT_THAT(Ask("ping"), HasSubstr(" Ann Other\n"));
    EXPECT_THAT(Ask("identify 1"), HasSubstr("Could not determine IP information for Ann Other\n"));
    Ask("ping +100");
    EXPECT_EQ(Cvar_VariableValue("hv_lag"), 100);

    SignOn("restart");
    EXPECT_LT(sv.time, 2);
}

TEST(GameCommands, PausingALiveGameNeverStopsTheClientFromReading)
{
    support::BootClient();
    SignOn("name ann; map start");

    EXPECT_THAT(Ask("pause"), HasSubstr("ann paused the game\n"));
    // Equality rules out a local pause as well, under which the client would no longer read the
    // message that ends the pause.
    EXPECT_EQ(cl.paused, PAUSED_BY_SERVER);
    EXPECT_THAT(Ask("pause"), HasSubstr("ann unpaused the game\n"));
    EXPECT_THAT(Ask("pausable 0; pause"), HasSubstr("Pause not allowed.\n"));
    EXPECT_EQ(cl.paused, 0);
}

TEST(GameCommands, ASignonTooLargeForTheStreamDropsTheClient)
{
    support::BootClient();
    support::Run("map start\n");
    // Set before the frames in which the sign-on data go out. 7999 bytes, one less than
    // MAX_MSGLEN, are already too many.
    sv.signon.cursize = MAX_MSGLEN - 1;
    support::RunFrames(10);
    EXPECT_THAT(support::TakeOutput(), HasSubstr("Signon buffer of 7999 bytes is too large"));
    EXPECT_EQ(cls.state, CLIENT_DISCONNECTED);
}

TEST(GameCommands, TheDemoLoopStartsPausesAndStops)
{
    support::BootClient();
    SignOn("record short start");
    support::RunFrames(20);
    support::Run("stop; disconnect\n");

    std::string forty;
    for (int i = 0; i < 40; i++)
        forty += " short";
    // With -1, which is what clearing the queue leaves, the loop counts as switched off and
    // startdemos would not play.
    cls.demonum = 0;
    EXPECT_THAT(support::Run("startdemos" + forty + "\n"), HasSubstr("Max 32 demos in demoloop\n"));
    ASSERT_TRUE(cls.demoplayback);
    support::RunFrames(3);
    EXPECT_THAT(support::Run("changelevel start\n"), HasSubstr("Only the server may changelevel\n"));
    // A demo has no server to ask, so the client pauses itself.
    support::Run("pause\n");
    EXPECT_EQ(cl.paused, PAUSED_LOCALLY);

    support::Run("stopdemo\n");
    EXPECT_FALSE(cls.demoplayback);
    support::Run("demos\n");
    EXPECT_TRUE(cls.demoplayback);
    EXPECT_EQ(support::Run("startdemos\n"), "Demo queue cleared\n");
    EXPECT_EQ(cls.demonum, -1);
}

TEST(GameCommands, RandomChatSaysEveryLineOncePerCycle)
{
    // The blank line does not count, and of the 70 others the first 64 are used.
    std::string lines = "\r\n";
    for (int i = 0; i < 70; i++)
        lines += "line " + std::to_string(i) + "\r\n";
    support::WriteGameFile("msgrand3.txt", lines);
    support::BootClient();
    SignOn("map start");
    EXPECT_THAT(support::Run("say_rand2\n"), HasSubstr("Unknown command"));

    std::vector<std::string> cycles[2];
    for (auto& said : cycles) {
        for (int i = 0; i < 64; i++) {
            // Leaves one command in the buffer, which starts with byte 4 and ends with a zero.
            SZ_Clear(cls.message);
            support::Run("say_rand3\n");
            said.emplace_back(reinterpret_cast<const char*>(cls.message.data));
        }
        const std::set<std::string> different(said.begin(), said.end());
        EXPECT_EQ(different.size(), 64u);
        EXPECT_TRUE(different.contains("\4say line 0") && different.contains("\4say line 63"));
    }
    EXPECT_NE(cycles[0], cycles[1]);
}

TEST(GameCommands, QuitAsksUnlessTheConsoleIsOpen)
{
    support::BootClient();
    key_dest = KEYDEST_GAME;
    support::Run("quit\n");
    EXPECT_EQ(menu_state, MENU_QUIT);
}

TEST(GameCommands, AGuestCannotKickTheHost)
{
    support::BootClient({"-listen", "4"});
    SignOn("coop 1; map start");
    support::RemotePlayer guest;
    // The host's own player holds slot 1.
    guest.Command("kick # 1");
    support::RunFrames(3);
    EXPECT_TRUE(sv.active && cls.signon == SIGNONS);
}

TEST(GameCommands, GamedirReplacesTheModFolder)
{
    support::WriteGameFile("../one/which.cfg", "echo one\n");
    support::WriteGameFile("../two/other.cfg", "echo two\n");
    support::BootDedicatedServer();
    support::Run("map start\n");

    EXPECT_EQ(support::Run("gamedir ../one\n"), "Relative pathnames are not allowed.\n");
    // Names are compared without regard to case; neither refusal ends the running game.
    EXPECT_EQ(support::Run("gamedir VK1\n"), "\"game\" is already \"vk1\"\n");
    EXPECT_TRUE(sv.active);

    EXPECT_THAT(support::Run("gamedir one; exec which\n"), HasSubstr("\none \n"));
    EXPECT_FALSE(sv.active);
    // which.cfg must be gone: a new folder replaces the last one instead of being added on top.
    EXPECT_THAT(support::Run("gamedir two; exec which\n"), HasSubstr("couldn't exec"));
    EXPECT_THAT(support::Run("gamedir vk1; exec other\n"), HasSubstr("couldn't exec"));
    support::Run("map start\n");
    EXPECT_TRUE(sv.active);
}

TEST(GameCommands, LeavingAListenServerDoesNotWaitForItsOwnPlayer)
{
    support::BootClient({"-listen", "4"});
    SignOn("coop 1; map start");
    support::RemotePlayer guest;
    guest.Join({0, 0, 0});
    support::RunFrames(3);

    // Kicking the guest tells the host's own player of the empty slot, in a message that has not gone out yet.
    const auto start = std::chrono::steady_clock::now();
    support::Run("kick # 2; disconnect\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "it waits 3 s for a stream in vain";
    EXPECT_FALSE(sv.active);
}
