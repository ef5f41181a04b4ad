// The figures are worked out by hand, for frames of 0.05 s and the default variables.

#include "matchers.h"
#include "support/arena.h"
#include "support/remote_player.h"

#include <optional>

using namespace support;

namespace {

// Joins one remote player to a fresh arena and drives it by the moves it sends. The fields that
// Start returns are the live ones, so tests also write to them.
class PlayerMovement : public testing::Test {
protected:
    // The player has stood for a frame, facing +x.
    EntityFields& Start(const gamedata::MapBuilder& map = Hall(), const Vector3& origin = {0, 0, STANDING})
    {
        StartArena(map);
        Edict& player = client.emplace().Join(origin);
        RunFrames(1);
        return player.fields;
    }

    void Hold(const Move& move, int frames)
    {
        // A move stays in force until the next is sent, so one send serves all the frames, and a
        // plain RunFrames afterwards goes on with it.
        client->Send(move);
        RunFrames(frames);
    }

    std::optional<RemotePlayer> client;
};

TEST_F(PlayerMovement, ReachesTopSpeedInThreeFramesAndSlidesToRestInEleven)
{
    EntityFields& player = Start();
    // Friction takes a fifth, then 160 is added.
    for (float speed : {160, 288, 320, 320}) {
        // The 400 asked for is cut to 320. After 160 comes 128 + 160 = 288, and then 230.4 + 160
        // would pass the top speed.
        Hold({.forward = 400}, 1);
        EXPECT_THAT(player.velocity, IsAt(speed, 0, 0));
    }
    const float released_at = player.origin.x;

    // Below the stop speed of 100 it takes 20 each frame.
    for (double speed : {256.0, 204.8, 163.84, 131.07, 104.86, 83.89, 63.89, 43.89, 23.89, 3.89, 0.0}) {
        Hold({}, 1);
        EXPECT_THAT(player.velocity, IsAt(speed, 0, 0));
    }
    // The eleven speeds add up to about 1080, each held for one frame of 0.05 s: 54 units.
    EXPECT_NEAR(player.origin.x - released_at, 1080 * 0.05, 0.01);
}

TEST_F(PlayerMovement, SlidesAlongAWallAndRestsInTheCorner)
{
    EntityFields& player = Start(Hall(), {950, 800, STANDING});
    Hold({.forward = 320, .yaw = 45}, 60);
    EXPECT_THAT(player.origin, IsAt(1008 - SKIN, 1008 - SKIN, STANDING));
    EXPECT_THAT(player.velocity, IsAt(0, 0, 0));
}

TEST_F(PlayerMovement, ClimbsEighteenUnitsButNotNineteen)
{
    auto map = Hall();
    map.Solid({{100, -100, 0}, {1024, 100, 18}});
    map.Solid({{200, -100, 0}, {1024, 100, 37}});
    EntityFields& player = Start(map);

    support::Run("sv_nostep 1");
    Hold({.forward = 320}, 20);
    EXPECT_THAT(player.origin, IsAt(84 - SKIN, 0, STANDING));

    support::Run("sv_nostep 0");
    for (int frame = 0; frame < 20; frame++) {
        RunFrames(1);
        EXPECT_TRUE(HasFlag(*client->Slot().edict, FL_ONGROUND)) << frame;
    }
    // The second rise is 37 - 18 = 19, so the box, 16 to each side, halts at 200 - 16.
    EXPECT_THAT(player.origin, IsAt(184 - SKIN, 0, 18 + STANDING));
}

TEST_F(PlayerMovement, FrictionDoublesBeforeADrop)
{
    auto map = Hall();
    map.Solid({{-100, -100, 0}, {10, 100, 64}});
    EntityFields& player = Start(map, {0, 0, 64 + STANDING});
    // The box's front, at 16, is already past the block's end at 10, so two fifths of the 200 are
    // lost instead of one.
    player.velocity = {200, 0, 0};
    Hold({}, 1);
    EXPECT_THAT(player.velocity, IsAt(120, 0, 0));
}

TEST_F(PlayerMovement, SteersOnlyUpToThirtyInTheAir)
{
    EntityFields& player = Start(Hall(), {0, 0, 400});
    Hold({.forward = 320}, 4);
    // Start's own frame counts too: five frames of gravity at 40 each make 200.
    EXPECT_THAT(player.velocity, IsAt(30, 0, -200));
}

TEST_F(PlayerMovement, SinksWhenIdleAndSwimsAtSevenTenths)
{
    auto map = Hall();
    map.Liquid({{-1000, -1000, 0}, {1000, 1000, 400}});
    EntityFields& player = Start(map, {0, 0, 300});
    EXPECT_EQ(player.water_level, 3);
    EXPECT_EQ(player.water_type, CONTENTS_WATER);

    // An idle swimmer is drawn down at 60, a moving one asks for 320 at most; seven tenths of
    // these are 42 and 224.
    Hold({}, 5);
    EXPECT_THAT(player.velocity, IsAt(0, 0, -42));
    player.velocity = {};
    Hold({.forward = 400}, 5);
    EXPECT_THAT(player.velocity, IsAt(224, 0, 0));
}

TEST_F(PlayerMovement, NoclipFliesWhereItLooksAndThroughTheFloor)
{
    EntityFields& player = Start();
    player.move_type = MOVETYPE_NOCLIP;
    Hold({.forward = 400, .pitch = 45}, 10); // 160 units, down at 45 degrees
    EXPECT_THAT(player.origin, IsAt(113.137, 0, STANDING - 113.137));

    support::Run("sv_altnoclip 0");
    // The up speed is now taken as it stands, along the world's z whatever the pitch.
    Hold({.up = 100, .pitch = 45}, 1);
    EXPECT_THAT(player.velocity, IsAt(0, 0, 100));
}

TEST_F(PlayerMovement, TheGameLogicCanTakeTheControls)
{
    EntityFields& player = Start();
    player.teleport_time = 1000;
    Hold({.forward = -320}, 1);
    EXPECT_THAT(player.velocity, IsAt(0, 0, 0)) << "backed into the teleporter";

    // teleport_time still lies ahead, so it is the lack of water that ends the jump here, not the
    // clock.
    SetFlag(*client->Slot().edict, FL_WATERJUMP);
    player.move_dir = {0, 50, 0};
    Hold({.forward = 320}, 1);
    EXPECT_THAT(player.velocity, IsAt(0, 50, 0));
    EXPECT_FALSE(HasFlag(*client->Slot().edict, FL_WATERJUMP)) << "the jump ends once out of the water";

    // The dead get neither friction nor steering nor turning, but the view kick still fades by 0.5
    // a frame.
    player.health = 0;
    player.punch_angle = {-2, 0, 0};
    Hold({.forward = 320, .yaw = 90}, 1);
    EXPECT_THAT(player.velocity, IsAt(0, 50, 0));
    EXPECT_THAT(player.punch_angle, IsAt(-1.5, 0, 0));
    EXPECT_EQ(player.angles[YAW], 0);
}

TEST_F(PlayerMovement, AStuckPlayerIsPutBackOrLifted)
{
    EntityFields& player = Start();
    player.origin = {500, 0, -100};
    RunFrames(1);
    EXPECT_THAT(player.origin, IsAt(0, 0, STANDING));

    // With old_origin stuck as well there is nothing to go back to, so whole units are tried. At 5
    // up the feet, 24 below the origin, are 0.5 clear of the floor, and one unit back on x and y
    // is the first spot that fits.
    player.origin = player.old_origin = {500, 0, 19.5f};
    RunFrames(1);
    EXPECT_THAT(player.origin, IsAt(499, -1, STANDING));
}

TEST_F(PlayerMovement, TheViewTiltsUpAnEvenStaircase)
{
    auto map = Hall();
    for (float step = 0; step < 8; step++)
        map.Solid({{42 + 12 * step, -100, 0}, {300, 100, 8.5f * (step + 1)}}); // a rise counts in whole units
    EntityFields& player = Start(map);
    // Each rise of 8.5 counts as 8, and the default scale of 0.8 makes that 6.4; up is negative.
    EXPECT_FLOAT_EQ(player.ideal_pitch, -6.4f);
    Hold({.yaw = 180}, 1);
    EXPECT_EQ(player.ideal_pitch, 0);
}

} // namespace
