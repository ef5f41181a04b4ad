/*
 * Steps and chases monsters through small maps and compares where they end up. One part calls
 * SV_StepMove directly, for walkers, flyers and swimmers; the other goes through the game function
 * chase, which calls move_to_goal for ten units at a time. Each test starts its arena before it
 * spawns anything in it, and monsters that could get in each other's way are freed between cases.
 */
#include "matchers.h"
#include "progs/progs.h"
#include "server/callbacks.h"
#include "server/monster_move.h"
#include "support/arena.h"

using namespace support;

namespace {

Edict& Monster(const Vector3& origin, int flags = FL_ONGROUND)
{
    Edict& monster = Spawn({.origin = origin, .move_type = MOVETYPE_STEP, .flags = flags});
    monster.fields.yaw_speed = 20;
    return monster;
}

TEST(MonsterStep, TakesStairsButNoLedge)
{
    auto map = Hall();
    map.Solid({{100, 0, 0}, {300, 200, 18}});
    map.Solid({{100, 300, 0}, {300, 500, 19}});
    map.Solid({{-300, 0, 60}, {-100, 200, 200}}); // leaves no room to be lifted by a step
    StartArena(map);

    const struct {
        const char* what;
        Vector3 start;
        float move;
        bool moves;
        float height;
    } cases[] = {
        {"up 18", {80, 100, STANDING}, 40, true, 18},
        {"up 19", {80, 400, STANDING}, 40, false, 0},
        {"under a low ceiling", {-80, 100, STANDING}, -40, true, 0},
        {"partly over a drop of 19", {120, 400, 19 + STANDING}, -10, false, 19},
        {"right off it", {120, 400, 19 + STANDING}, -60, false, 19},
    };
    for (const auto& [what, start, move, moves, height] : cases) {
        Edict& monster = Monster(start);
        EXPECT_EQ(SV_StepMove(monster, {move, 0, 0}, true), moves) << what;
        EXPECT_THAT(monster.fields.origin, IsAt(start.x + (moves ? move : 0), start.y, height + STANDING)) << what;
        // The next case may start on the same spot, where a monster left behind would block it.
        ED_Free(monster);
    }

    // With partial ground already noted, the same 60 units that were refused above are allowed,
    // and the monster leaves the ground.
    Edict& unsteady = Monster({120, 400, 19 + STANDING}, FL_ONGROUND | FL_PARTIALGROUND);
    EXPECT_TRUE(SV_StepMove(unsteady, {-60, 0, 0}, true));
    EXPECT_FALSE(HasFlag(unsteady, FL_ONGROUND));
}

TEST(MonsterStep, FlyersHoverOverTheirEnemyAndSwimmersStayWet)
{
    auto map = Hall();
    map.Liquid({{-600, -100, 0}, {-400, 100, 128}});
    StartArena(map);
    Edict& flyer = Monster({}, FL_FLY);
    flyer.fields.enemy = PR_EntityValue(Spawn({.origin = {500, 0, 200}}));
    // Against an enemy at 200, 50 above it sinks by 8, 35 above it keeps level and 20 above it
    // climbs by 8.
    for (const auto& [from, to] : {std::pair{250.0f, 242}, {235, 235}, {220, 228}}) {
        Place(flyer, {0, 0, from});
        EXPECT_TRUE(SV_StepMove(flyer, {10, 0, 0}, true));
        EXPECT_THAT(flyer.fields.origin, IsAt(10, 0, to));
    }

    // The first step ends at -405, inside the pool though part of the box is out; the next would
    // put the origin at -390, past the edge at -400.
    Edict& swimmer = Monster({-420, 0, 64}, FL_SWIM);
    EXPECT_TRUE(SV_StepMove(swimmer, {15, 0, 0}, true));
    EXPECT_FALSE(SV_StepMove(swimmer, {15, 0, 0}, true));
    EXPECT_THAT(swimmer.fields.origin, IsAt(-405, 0, 64));
}

TEST(MonsterChase, FindsItsWayRoundAPillarFromEverySide)
{
    auto map = Hall();
    for (float x : {-200, 200}) {
        for (float y : {-200, 200})
            map.Solid({{x - 32, y - 32, 0}, {x + 32, y + 32, 512}});
    }
    auto progs = ArenaProgs();
    progs.Begin("chase");
    progs.Call("move_to_goal", {progs.Float(10)});
    progs.End();
    StartArena(map, progs);
    const EntityValue prey = PR_EntityValue(Spawn({.origin = {0, 0, STANDING}}));
    const auto chase = [&](Edict& monster) {
        monster.fields.enemy = monster.fields.goal_entity = prey;
        for (int step = 0; step < 300; step++)
            SV_RunFor(monster, ED_FindFunction("chase"));
        const Vector3 reached = monster.fields.origin;
        ED_Free(monster);
        return reached;
    };

    for (float x : {-400, 400}) {
        for (float y : {-400, 400}) {
            const Vector3 reached = chase(Monster({x, y, STANDING}));
            // Two half widths of 16, a margin of 1 for each box and one step of 10 make up the
            // limit.
            EXPECT_LE(std::max(std::abs(reached.x), std::abs(reached.y)), 32 + 2 + 10) << x << ' ' << y;
        }
    }
    EXPECT_THAT(chase(Monster({400, 0, 100}, 0)), IsAt(400, 0, 100)) << "walked in mid-air";
}

} // namespace
