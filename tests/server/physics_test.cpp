// The figures are worked out by hand, for frames of 0.05 s and a gravity of 800.

#include "matchers.h"
#include "progs/progs.h"
#include "server/server.h"
#include "support/arena.h"

using namespace support;

namespace {

TEST(Physics, AFallGainsFortyUnitsPerSecondEachFrame)
{
    auto progs = ArenaProgs();
    // An extension field has to be declared by the progs, so this comes before StartArena. The
    // stone leaves it at zero and still falls at the full rate.
    progs.AddField("gravity", gamedata::Type::Float);
    StartArena(Hall(), progs);
    const Edict& stone = Spawn({.origin = {0, 0, 400}, .move_type = MOVETYPE_TOSS});
    Edict& feather = Spawn({.origin = {100, 0, 400}, .move_type = MOVETYPE_TOSS});
    *ED_ExtensionField(feather, fieldofs_gravity) = 0.5f;
    const Edict& missile = Spawn({.origin = {200, 0, 400}, .move_type = MOVETYPE_FLYMISSILE, .velocity = {0, 100, 0}});

    RunFrames(10); // 2 + 4 + ... + 20 units
    EXPECT_THAT(stone.fields.origin, IsAt(0, 0, 290));
    EXPECT_THAT(stone.fields.velocity, IsAt(0, 0, -400));
    EXPECT_THAT(feather.fields.origin, IsAt(100, 0, 345));
    EXPECT_THAT(missile.fields.origin, IsAt(200, 50, 400));

    // After n frames the fall is n(n + 1) units. The box reaches 24 below its origin, so the floor
    // stops it in frame 19, when 380 units would be due.
    RunFrames(10);
    EXPECT_THAT(stone.fields.origin, IsAt(0, 0, STANDING));
    EXPECT_THAT(stone.fields.velocity, IsAt(0, 0, 0));
    EXPECT_TRUE(HasFlag(stone, FL_ONGROUND));
}

TEST(Physics, ABounceKeepsHalfItsSpeedUntilThatIsBelowSixty)
{
    StartArena();
    // Gravity adds 40 before the impact: -200 comes back as 100, while -110 would come back as 55,
    // and below 60 the body stops, sideways speed included.
    const Edict& fast = Spawn({.origin = {0, 0, 25}, .move_type = MOVETYPE_BOUNCE, .velocity = {10, 0, -160}});
    const Edict& slow = Spawn({.origin = {99, 0, 25}, .move_type = MOVETYPE_BOUNCE, .velocity = {10, 0, -70}});
    RunFrames(1);
    EXPECT_THAT(fast.fields.velocity, IsAt(10, 0, 100));
    EXPECT_THAT(slow.fields.velocity, IsAt(0, 0, 0));
}

TEST(Physics, BothSidesOfAnImpactAreTouched)
{
    StartArena();
    Edict& wall = Spawn({.origin = {100, 0, 100}});
    // At 100 units a frame it meets the wall in the first: 100 less two half widths of 16. The
    // second frame adds no touch, since the ball has lost its speed.
    Edict& ball = Spawn({.origin = {0, 0, 100}, .move_type = MOVETYPE_FLY, .velocity = {2000, 0, 0}});
    wall.fields.touch_func = ball.fields.touch_func = ED_FindFunction("note");
    RunFrames(2);
    EXPECT_THAT(ball.fields.origin, IsAt(68 - SKIN, 0, 100));
    EXPECT_EQ(ball.fields.aim_entity, PR_EntityValue(wall));
    EXPECT_EQ(wall.fields.aim_entity, PR_EntityValue(ball));
    EXPECT_EQ(wall.fields.frags, 1);
}

TEST(Physics, AThinkRunsInTheFrameInWhichItFallsDue)
{
    StartArena();
    EntityFields& thinker = Spawn({}).fields;
    thinker.think_func = ED_FindFunction("note");
    const struct {
        float due, calls, time;
    } cases[] = {{10.04f, 1, 10.04f}, {3, 1, 10}, {10.06f, 0, 0}, {0, 0, 0}, {-1, 0, 0}};
    // The frame runs from 10 to 10.05. A think due at 10.04 sees that time, an overdue one sees
    // 10, and one due at 10.06 waits. Zero and below mean no think.
    for (const auto& [due, calls, time] : cases) {
        sv.time = 10;
        thinker.frags = thinker.teleport_time = 0;
        thinker.next_think = due;
        RunFrames(1);
        EXPECT_EQ(thinker.frags, calls) << due;
        EXPECT_EQ(thinker.teleport_time, time) << due;
        EXPECT_EQ(thinker.next_think, calls ? 0 : due);
    }
}

TEST(Physics, RetouchFramesTouchWhatStandsStill)
{
    StartArena();
    Spawn({.origin = {0, 0, 100}});
    Edict& trigger = Spawn({.origin = {0, 0, 100}, .solid = SOLID_TRIGGER});
    trigger.fields.touch_func = ED_FindFunction("note");
    // Neither entity moves, so the touches come from this counter, which runs out after two of the
    // five frames.
    pr_globals->retouch_frames = 2;
    RunFrames(5);
    EXPECT_EQ(trigger.fields.frags, 2);
}

TEST(Physics, WildValuesAreRepairedOrRefused)
{
    StartArena();
    // Each axis is held to 2000, or 100 units a frame, and what is not finite becomes 0, infinity
    // being reported as NaN too.
    Edict& wild = Spawn({.origin = {0, 0, 200}, .move_type = MOVETYPE_FLY, .velocity = {2500, -3000, NAN}});
    wild.fields.classname = PR_StringValue("wild");
    wild.fields.origin.x = INFINITY;
    RunFrames(1);
    EXPECT_THAT(wild.fields.origin, IsAt(100, -100, 200));
    EXPECT_EQ(TakeOutput(), "Got a NaN origin on wild\nGot a NaN velocity on wild\n");

    wild.fields.move_type = MOVETYPE_WALK;
    EXPECT_EQ(FatalErrorOf([] { RunFrames(1); }), "SV_Physics: bad movetype 3");
}

TEST(Physics, AFallingMonsterSplashesAndThuds)
{
    auto map = Hall();
    map.Liquid({{-100, -100, 0}, {100, 100, 128}});
    StartArena(map);
    const Edict& monster = Spawn({.origin = {0, 0, 200}, .move_type = MOVETYPE_STEP});

    std::vector<std::string> heard;
    // Frames are run one by one because the datagram holds the sounds of a single frame.
    for (int frame = 0; frame < 20; frame++) {
        RunFrames(1);
        if (sv.datagram.cursize)
            heard.push_back(sv.sound_precache[sv.datagram.data[4]]);
    }
    EXPECT_THAT(heard, testing::ElementsAre("misc/h2ohit1.wav", "demon/dland2.wav"));
    EXPECT_EQ(monster.fields.water_type, CONTENTS_WATER);
    EXPECT_THAT(monster.fields.origin, IsAt(0, 0, STANDING));
}

// Puts a moving slab between its riders and a wall, with note as both its think and its blocked
// function, so frags counts either call and aim_entity keeps what got in the way. The slab moves
// only until its think time, hence the distant one set here.
class Pusher : public testing::Test {
protected:
    // A slab whose top is at 16, and a wall at x = 300.
    void SetUp() override
    {
        auto map = Hall();
        AddBrush(map, {{-200, -200, 0}, {200, 200, 16}});
        map.Solid({{300, -1024, 0}, {400, 1024, 512}});
        StartArena(map);
        slab = &Brush(1).fields;
        slab->think_func = slab->blocked_func = ED_FindFunction("note");
        slab->next_think = 100;
    }

    static Edict& Rider(float x, float y)
    {
        Edict& rider = Spawn({.origin = {x, y, 16 + STANDING}, .move_type = MOVETYPE_STEP});
        SetOnGround(rider, Brush(1));
        return rider;
    }

    EntityFields* slab;
};

TEST_F(Pusher, CarriesItsRiderAndStopsExactlyAtItsThinkTime)
{
    const Edict& rider = Rider(0, 0);
    slab->velocity = {0, 0, 100};
    // Two frames of 5 units and half a frame of 2.5 reach 12.5; the frames after that add nothing.
    slab->next_think = 0.125f;
    RunFrames(5);
    EXPECT_THAT(slab->origin, IsAt(0, 0, 12.5));
    EXPECT_THAT(rider.fields.origin, IsAt(0, 0, 28.5 + STANDING));
    EXPECT_EQ(slab->frags, 1);
}

TEST_F(Pusher, BlockedItTakesEverythingBack)
{
    const Edict& rider = Rider(0, 0);
    const Edict& blocker = Spawn({.origin = {283, 0, STANDING}, .move_type = MOVETYPE_STEP, .flags = FL_ONGROUND});
    // The slab's edge would go from 200 to 280, but the blocker spans 267 to 299 and has 1 unit
    // left before the wall.
    slab->velocity = {1600, 0, 0};
    RunFrames(1);
    EXPECT_THAT(slab->origin, IsAt(0, 0, 0));
    EXPECT_EQ(slab->local_time, 0);
    EXPECT_EQ(slab->aim_entity, PR_EntityValue(blocker));
    EXPECT_THAT(rider.fields.origin, IsAt(0, 0, 16 + STANDING));
    EXPECT_THAT(blocker.fields.origin, IsAt(283, 0, STANDING));
}

TEST_F(Pusher, FlattensACorpseInItsWay)
{
    const Edict& corpse = Spawn({.origin = {283, 0, STANDING}, .solid = SOLID_NOT, .move_type = MOVETYPE_TOSS});
    slab->velocity = {1600, 0, 0};
    RunFrames(1);
    EXPECT_THAT(slab->origin, IsAt(80, 0, 0));
    // A body that is not solid does not block: it is shrunk to a point at its feet, and the slab
    // goes its full 80 units.
    EXPECT_THAT(corpse.fields.mins, IsAt(0, 0, -24));
    EXPECT_THAT(corpse.fields.maxs, IsAt(0, 0, -24));
}

TEST_F(Pusher, OneThatIsNotSolidStaysSo)
{
    Rider(0, 0);
    // The push has to leave solid as it found it, not settle it at SOLID_BSP.
    slab->solid = SOLID_NOT;
    slab->velocity = {0, 0, 100};
    RunFrames(1);
    EXPECT_EQ(slab->solid, SOLID_NOT);
}

TEST_F(Pusher, TurnsItsRiderAndDoesNotSlideMeanwhile)
{
    const Edict& rider = Rider(100, 0);
    slab->angular_velocity = {0, 90, 0};
    // While the slab turns, this velocity goes unused. Twenty frames at 90 degrees a second make a
    // quarter turn, from (100, 0) to (0, 100).
    slab->velocity = {0, 0, 100};
    RunFrames(20);
    EXPECT_THAT(slab->origin, IsAt(0, 0, 0));
    EXPECT_THAT(rider.fields.origin, IsAt(0, 100, 16 + STANDING));
    EXPECT_THAT(rider.fields.angles, IsAt(0, 90, 0));
}

TEST_F(Pusher, BlockedWhileTurningItTurnsBackOnlyWhatItTurned)
{
    Place(Brush(1), {60, 0, 0});
    const Edict& rider = Rider(100, 0);
    const Edict& blocker = Spawn({.origin = {283, -150, STANDING}, .move_type = MOVETYPE_STEP, .flags = FL_ONGROUND});
    // A turn of 10 degrees about (60, 0) swings the corner at (260, -200) to about (292, -162),
    // into the blocker, which has no room before the wall. The blocker never got to turn, so
    // turning it back would leave it at a wrong angle.
    slab->angular_velocity = {0, 200, 0};
    RunFrames(1);
    ASSERT_EQ(slab->aim_entity, PR_EntityValue(blocker));
    EXPECT_THAT(slab->angles, IsAt(0, 0, 0));
    EXPECT_THAT(rider.fields.angles, IsAt(0, 0, 0));
    EXPECT_THAT(blocker.fields.angles, IsAt(0, 0, 0));
}

} // namespace
