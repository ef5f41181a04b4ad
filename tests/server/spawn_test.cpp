/*
 * Starts levels and looks at what they leave behind: the rules, the signon data, the precached
 * models, and whether a level runs at all. Levels come up through StartArena or through console
 * commands, and the commands are also how failures are provoked. The last test goes on to the
 * client, which must complete its signon even after a level was lost.
 */
#include "client/client.h"
#include "host/variables.h"
#include "matchers.h"
#include "progs/progs.h"
#include "server/server.h"
#include "support/arena.h"

using namespace support;
using gamedata::Bytes;
using testing::HasSubstr;

namespace {

constexpr gamedata::Box CUBE = {{0, 0, 0}, {8, 8, 8}};

TEST(Spawn, SettlesTheRulesAndTheEntities)
{
    auto map = Hall();
    map.AddEntity({{"classname", "brush"},
                   {"model", map.AddSubmodel(CUBE)},
                   {"origin", "1 2 3"},
                   {"angle", "90"},
                   {"frame", "1"}});
    StartArena(map, ArenaProgs(), 2);
    EXPECT_DOUBLE_EQ(sv.time, 1.2);
    EXPECT_EQ(pr_globals->deathmatch, 1);
    EXPECT_STREQ(PR_String(pr_globals->map_name), "arena");
    EXPECT_EQ(BytesOf(sv.signon.contents()), (Bytes{22, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,  0, 0,  0,  0, 0, //
                                                    22, 1, 0, 3, 0, 1, 0, 0, 0, 0, 0,  0, 0,  0,  0, 0, //
                                                    22, 2, 0, 3, 0, 2, 0, 0, 0, 0, 0,  0, 0,  0,  0, 0, //
                                                    22, 3, 0, 2, 1, 0, 0, 8, 0, 0, 16, 0, 64, 24, 0, 0}));
    // The map has one submodel, so *1 is the last such name known.
    EXPECT_EQ(FatalErrorOf([] { SV_ModelIndex("*2"); }), "SV_ModelIndex: model *2 not precached");

    // Skill is rounded to the nearest whole number and held between 0 and 3 when the level
    // restarts.
    for (const auto& [asked, level] : {std::pair{"2.6", 3}, {"-1", 0}, {"7", 3}, {"1.4", 1}}) {
        support::Run(std::string("coop 1; skill ") + asked + "; restart");
        EXPECT_EQ(current_skill, level);
        EXPECT_EQ(skill.value, level);
    }
    EXPECT_TRUE(deathmatch.value == 0 && pr_globals->deathmatch == 0 && pr_globals->coop == 1);
}

TEST(Spawn, AMapThatCannotRunLeavesNoLevelOrTheDefaultOne)
{
    auto crowded = Hall();
    // With the world in slot 1, these would need slots 2 to 256 of the model precache.
    for (int i = 0; i < 255; i++)
        crowded.AddSubmodel(CUBE);
    WriteGameFile("maps/crowded.bsp", crowded.Build());
    StartArena();

    // No default map is set yet, so a failure leaves nothing running.
    for (std::string name : {"missing", "crowded", ""}) {
        EXPECT_THAT(support::Run("map " + name), HasSubstr("Couldn't spawn server maps/" + name + ".bsp\n"));
        EXPECT_FALSE(sv.active);
    }
    support::Run("sv_defaultmap arena; map missing");
    EXPECT_TRUE(sv.active);
    EXPECT_STREQ(sv.model_precache[1], "maps/arena.bsp");
}

TEST(Spawn, ALocalPlayerCanStartOverAfterAFailedLevelChange)
{
    BootClient();
    // The second round loses a running level, so the client has to begin its signon anew.
    for (const char* commands : {"map start", "changelevel missing; map start"}) {
        support::Run(commands);
        RunFrames(10);
        EXPECT_EQ(cls.signon, SIGNONS) << TakeOutput();
    }
}

} // namespace
