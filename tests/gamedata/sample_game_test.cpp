// The sample game's rules, played by a local client. tests/system/test_playthrough.py plays its main path.
#include "client/client.h"
#include "gamedata/map_builder.h"
#include "progs/edict.h"
#include "progs/progs.h"
#include "server/server.h"
#include "server/world.h"
#include "support/engine.h"

#include <gtest/gtest.h>

using support::RunFrames;

namespace {

EntityFields& Player()
{
    // Edict 0 is the world, so the first client is 1.
    return EDICT_NUM(1).fields;
}

// Gives the game up to half a minute of its own time.
bool RunUntil(auto condition)
{
    // 600 frames for half a minute make a twentieth of a second each. The condition is asked once
    // more after the loop, so it may hold on the last frame, and it must have no side effects.
    for (int frame = 0; frame < 600 && !condition(); ++frame)
        RunFrames(1);
    return condition();
}

void Play(const std::string& commands)
{
    support::BootClient({"-width", "320", "-height", "240"});
    support::Run("r_norefresh 1; developer 1; " + commands);
    // A failed ASSERT leaves only this function, so the test that called it still runs on.
    ASSERT_TRUE(RunUntil([] { return cls.signon == SIGNONS; }));
}

void Warp(const Vector3& origin, int yaw = 0)
{
    // The scratch variables carry the arguments of warp, so they have to be set before kcexec
    // calls it. The frames afterwards let the move take effect.
    for (int axis = 0; axis < 3; ++axis)
        support::Run("scratch" + std::to_string(axis + 1) + " " + std::to_string(origin[axis]));
    support::Run("scratch4 " + std::to_string(yaw) + "; kcexec warp");
    RunFrames(4);
}

} // namespace

TEST(SampleGame, TheLiftLeadsToTheArcGunAndTheTeleporterBackDown)
{
    Play("map start");
    Warp({208, 336, 33}, 90);
    ASSERT_TRUE(RunUntil([] { return Player().origin.z > 199; }));
    // The key is not released again, so the player goes on walking after the next warp too.
    support::Run("+forward");
    ASSERT_TRUE(RunUntil([] { return Player().origin.y > 440; }));

    // The warp also turns the player to yaw 0. The held key then carries him on from the gun to
    // the teleporter, with no further input.
    Warp({Player().origin.x, 464, 201});
    EXPECT_TRUE(RunUntil([] { return Player().weapon == IT_LIGHTNING; }));
    EXPECT_TRUE(RunUntil([] { return Player().origin.y < 0 && Player().origin.z < 32; }));
}

TEST(SampleGame, ASwimmerFindsTheSecretOnceAndClimbsOutAgain)
{
    Play("map start");
    Warp({512, -200, -100}, 270);
    support::Run("+forward");
    EXPECT_TRUE(RunUntil([] { return Player().armor_value == 100; }));
    // The counters are read from the client, which learns of them by message, and a second count
    // would have time to show as well.
    RunFrames(10);
    EXPECT_EQ(cl.stats[STAT_SECRETS], 1);
    EXPECT_EQ(cl.stats[STAT_TOTALSECRETS], 1);

    // Forward is still held, so turning to 180 sends the swimmer towards lower x, where standing
    // above 23 means he is out.
    Warp({512, -224, -100}, 180);
    EXPECT_TRUE(RunUntil([] { return Player().origin.x < 300 && Player().origin.z > 23; }));
}

TEST(SampleGame, TheWardenKillsAnIdlerWhoComesBackAtTheStart)
{
    Play("map start");
    Warp({1120, 0, 89});
    // No key is pressed until the player is dead, so the damage needs no help from his own moves.
    ASSERT_TRUE(RunUntil([] { return Player().health <= 0; }));

    support::Run("+jump");
    ASSERT_TRUE(RunUntil([] { return Player().health == 100; }));
    EXPECT_EQ(Player().origin.x, 0);
    EXPECT_EQ(Player().frags, -1);
}

TEST(SampleGame, LavaBurnsAndTheArcGunFellsAWarden)
{
    Play("map foundry");
    // Keeps monsters from going for the player, so that the health lost next is the work of the
    // lava.
    support::Run("notarget");
    Warp({672, 200, 9});
    EXPECT_TRUE(RunUntil([] { return Player().health < 100; }));

    Warp({1184, 0, 25});
    Warp({864, 128, 25});
    support::Run("+attack");
    EXPECT_TRUE(RunUntil([] { return cl.stats[STAT_MONSTERS] == 1; }));
    EXPECT_LT(Player().ammo_cells, 60);
}

TEST(SampleGame, ADeathmatchHasNoWardensAndEndsAtTheFragLimit)
{
    Play("deathmatch 1; fraglimit 3; map start");
    EXPECT_EQ(cl.stats[STAT_TOTALMONSTERS], 0);

    // The frags are written straight into the entity, sparing three real kills; the rules have to
    // notice by themselves.
    Player().frags = 3;
    ASSERT_TRUE(RunUntil([] { return bool(cl.intermission); }));
    // The intermission waits for a button before the next map is loaded.
    support::Run("+attack");
    EXPECT_TRUE(RunUntil([] { return std::string_view(sv.name) == "foundry"; }));
}

TEST(SampleGame, BothMapsHaveAFreeStartForEveryPlayer)
{
    support::BootDedicatedServer();
    for (const char* map : {"start", "foundry"}) {
        support::Run(std::string("deathmatch 1; map ") + map);
        int starts = 0;
        for (int i = 0; i < sv.num_edicts; ++i) {
            const EntityFields& spot = EDICT_NUM(i).fields;
            if (std::string_view(PR_String(spot.classname)) != "player_start")
                continue;
            // Drops a box of the player's size by 2 units. Starting outside solid shows that the
            // place is free, and being stopped on the way shows that there is a floor just below.
            const Trace fall = SV_TraceMove(spot.origin, {-16, -16, -24}, {16, 16, 32}, spot.origin - Vector3{0, 0, 2},
                                            MOVE_NORMAL, nullptr);
            EXPECT_TRUE(!fall.start_solid && fall.fraction < 1) << map << ": " << gamedata::ToText(spot.origin);
            ++starts;
        }
        // With fewer starts than this, a full server could not give each player a place of his
        // own.
        EXPECT_GE(starts, MAX_SCOREBOARD);
    }
}
