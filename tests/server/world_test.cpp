/*
 * Sends lines and boxes through small arenas and checks where they stop, what they report hitting
 * and which triggers get touched. Line is a trace with an empty box; boxes go through SV_TraceMove
 * or SV_TraceEntity. Entities are found where they were last linked, so some tests relink after a
 * change and one depends on the old link. The trigger tests work through SV_LinkEdict, whose
 * second argument asks for touches.
 */
#include "matchers.h"
#include "progs/progs.h"
#include "server/server.h"
#include "server/world.h"
#include "support/arena.h"

using namespace support;

namespace {

Trace Line(const Vector3& start, const Vector3& end, int type = MOVE_NORMAL, const Edict* mover = nullptr)
{
    return SV_TraceMove(start, {}, {}, end, type, mover);
}

Edict& SpawnTrigger(const char* touch)
{
    Edict& trigger = Spawn({.origin = {100, 100, 100}, .solid = SOLID_TRIGGER});
    trigger.fields.touch_func = ED_FindFunction(touch);
    return trigger;
}

TEST(World, TheWidthOfABoxPicksItsHull)
{
    StartArena();
    // The box's low corner is put on the hull's: 0, 32 or 64 wide. It stops when that hull meets the wall at 1024.
    const struct {
        float width, stop;
    } cases[] = {{0, 1024}, {2.9f, 1024}, {3, 992}, {32, 992}, {32.5f, 960}};
    // Widths under 3 count as a point, those up to 32 take the middle hull and wider ones the
    // large hull.
    for (const auto& [width, stop] : cases) {
        const Trace trace = SV_TraceMove({0, 0, 100}, {}, {width, width, 8}, {2000, 0, 100}, MOVE_NORMAL, nullptr);
        EXPECT_THAT(trace.end_pos, IsAt(stop - SKIN, 0, 100)) << width;
        EXPECT_NEAR(trace.fraction, (stop - SKIN) / 2000, 1e-6);
        EXPECT_THAT(trace.plane.normal, IsAt(-1, 0, 0));
        EXPECT_EQ(trace.ent, sv.edicts);
    }
}

TEST(World, ATraceReportsWhatItPassedThroughAndWhereItBegan)
{
    auto map = Hall();
    map.Liquid({{200, -100, 0}, {300, 100, 64}});
    // This contents value is not one of the usual ones: SV_PointContents gives it as water, the
    // raw hull lookup gives it unchanged.
    map.Liquid({{400, -100, 0}, {500, 100, 64}}, "*water", "wall", gamedata::Contents(-11));
    StartArena(map);
    Edict& box = Spawn({.origin = {0, 0, 300}});

    const Trace wading = Line({0, 0, 32}, {250, 0, 32});
    EXPECT_TRUE(wading.in_open && wading.in_water && wading.fraction == 1 && !wading.ent);
    const Trace leaving = Line({0, 0, 300}, {100, 0, 300});
    EXPECT_TRUE(leaving.start_solid && !leaving.all_solid && leaving.ent == &box);
    // A move that ends inside the box it began in still has a fraction of 1, so all_solid has to
    // be looked at as well.
    const Trace inside = Line({0, 0, 300}, {1, 0, 300});
    EXPECT_TRUE(inside.all_solid && inside.fraction == 1 && inside.ent == &box);

    EXPECT_EQ(SV_PointContents({0, 0, -1}), CONTENTS_SOLID);
    EXPECT_EQ(SV_PointContents({450, 0, 32}), CONTENTS_WATER);
    EXPECT_EQ(SV_HullPointContents(sv.worldmodel->hulls[0], 0, {450, 0, 32}), -11);
}

TEST(World, WhatStopsAMoveDependsOnItsKindAndOnOwnership)
{
    StartArena();
    Edict& mover = Spawn({.origin = {-500, 0, 100}, .box = {}});
    Edict& target = Spawn({.origin = {500, 0, 100}});
    const auto reach = [&](int type) { return Line({-500, 0, 100}, {600, 0, 100}, type, &mover).end_pos.x; };

    EXPECT_FLOAT_EQ(reach(MOVE_NORMAL), 484 - SKIN);
    EXPECT_FLOAT_EQ(reach(MOVE_MISSILE), 484 - SKIN);
    EXPECT_EQ(reach(MOVE_NOMONSTERS), 600);
    SetFlag(target, FL_MONSTER);
    // For a missile a monster's box grows by 15 on each side: 500 - 16 - 15.
    EXPECT_FLOAT_EQ(reach(MOVE_MISSILE), 469 - SKIN);

    target.fields.owner = PR_EntityValue(mover);
    EXPECT_EQ(reach(MOVE_NORMAL), 600);
    target.fields.owner = 0;
    mover.fields.owner = PR_EntityValue(target);
    EXPECT_EQ(reach(MOVE_NORMAL), 600);
    // Owner and owned pass through each other, so the tie must go before the last check, which is
    // about size alone.
    mover.fields.owner = 0;
    EXPECT_EQ(SV_TraceEntity(target, {500, 0, 100}, {-600, 0, 100}).fraction, 1) << "a point stopped a box";
}

TEST(World, ATurnedBrushIsHitWhereItNowStands)
{
    auto map = Hall();
    AddBrush(map, {{-10, -20, -30}, {10, 20, 30}});
    StartArena(map);
    Edict& brush = Brush(1);

    // By then its own y axis, 20 to each side, points along the world's x; with the roll as well it is its z axis.
    const struct {
        Vector3 angles;
        float half_width;
    } cases[] = {{{0, 90, 0}, 20}, {{0, 90, 90}, 30}};
    for (const auto& [angles, half_width] : cases) {
        brush.fields.angles = angles;
        Place(brush, {300, 0, 200});
        // Aimed off the centre, so that a result not turned back into world space would show in y
        // or z.
        const Trace trace = Line({0, 5, 203}, {600, 5, 203});
        EXPECT_THAT(trace.end_pos, IsAt(300 - half_width - SKIN, 5, 203));
        EXPECT_THAT(trace.plane.normal, IsAt(-1, 0, 0));
        EXPECT_EQ(trace.ent, &brush);
    }
    // A turned brush gets its bounds from the distance to its farthest corner, with the half sizes
    // 10, 20 and 30 each widened by 1, plus a margin of 1: 200 + 39.03 + 1.
    EXPECT_NEAR(brush.fields.abs_max.z, 200 + std::sqrt(11 * 11 + 21 * 21 + 31 * 31) + 1, 0.01);
}

TEST(World, LinesThatAreNotFiniteEnd)
{
    StartArena();
    Spawn({.origin = {0, 0, 100}});
    for (float bad : {NAN, INFINITY, -INFINITY, 3e38f}) {
        // A NaN fraction fails this too, since it compares false. 3e38 is finite, but sums and
        // products with it can overflow.
        EXPECT_LE(Line({100, 0, 100}, {bad, 0, -bad}).fraction, 1);
        EXPECT_LE(Line({bad, bad, bad}, {0, 0, -100}).fraction, 1);
    }
}

TEST(World, MisusedBrushesAndTriggersAreFatal)
{
    StartArena();
    EntityFields& box = Spawn({.origin = {0, 0, 100}}).fields;
    const auto error = [] { return FatalErrorOf([] { Line({-100, 0, 100}, {100, 0, 100}); }); };

    // The box is not relinked, so it remains among the solid entities where Spawn put it.
    box.solid = SOLID_TRIGGER;
    EXPECT_EQ(error(), "Trigger in clipping list");
    box.solid = SOLID_BSP;
    EXPECT_EQ(error(), "SOLID_BSP without MOVETYPE_PUSH");
    box.move_type = MOVETYPE_PUSH;
    for (float index : {box.model_index, 200.0f, -1.0f, 1e9f}) {
        box.model_index = index;
        EXPECT_EQ(error(), "MOVETYPE_PUSH with a non-bsp model") << index;
    }
}

TEST(Triggers, ItemsAreTouchedFromFurtherAway)
{
    StartArena();
    Edict& trigger = SpawnTrigger("note");
    Edict& visitor = Spawn({});
    const auto touches_at = [&](float x) {
        trigger.fields.frags = 0;
        visitor.fields.origin = {x, 100, 100};
        SV_LinkEdict(visitor, true);
        return trigger.fields.frags;
    };

    EXPECT_EQ(touches_at(134), 1); // two half widths and two margins of 1
    EXPECT_EQ(trigger.fields.aim_entity, PR_EntityValue(visitor));
    EXPECT_EQ(touches_at(134.5f), 0);
    SetFlag(trigger, FL_ITEM);
    // Bounds are worked out when linking, so the flag does nothing before this. The item's margin
    // of 15 replaces its 1: 16 + 16 + 15 + 1 = 48.
    SV_LinkEdict(trigger, false);
    EXPECT_EQ(touches_at(148), 1);
    EXPECT_EQ(touches_at(148.5f), 0);
}

TEST(Triggers, TouchFunctionsMayFreeAndMoveTriggers)
{
    auto progs = ArenaProgs();
    const auto self = progs.Global("self");
    progs.Begin("free_enemy");
    progs.Call("remove", {progs.Load(self, progs.Field("enemy"))});
    progs.End();
    progs.Begin("banish_enemy");
    progs.Call("set_origin", {progs.Load(self, progs.Field("enemy")), progs.Vector({-900, -900, 100})});
    progs.End();
    progs.Begin("relink_self");
    progs.Call("note");
    progs.Call("set_origin", {self, progs.Load(self, progs.Field("origin"))});
    progs.End();
    StartArena(Hall(), progs);
    Edict& visitor = Spawn({.origin = {100, 100, 100}});

    for (const char* function : {"free_enemy", "banish_enemy"}) {
        Edict& first = SpawnTrigger(function);
        first.fields.enemy = PR_EntityValue(SpawnTrigger("note"));
        // Both triggers overlap the visitor. The first one's function removes or moves the second
        // before its turn, and the missing link is reported instead of touched.
        SV_LinkEdict(visitor, true);
        EXPECT_EQ(TakeOutput(), "SV_TouchLinks: null link\n") << function;
        ED_Free(first);
    }

    // Each relinks itself while being touched, which must neither skip its neighbour nor bring it
    // round again.
    const Edict* restless[] = {&SpawnTrigger("relink_self"), &SpawnTrigger("relink_self")};
    SV_LinkEdict(visitor, true);
    for (const Edict* trigger : restless)
        EXPECT_EQ(trigger->fields.frags, 1);
}

} // namespace
