// The builtins that look into the world and move through it.

#include "level.h"

#include "models/model.h"
#include "server/entity_kinds.h"
#include "server/world.h"

namespace {

// Runs the tracing, sight, aiming and movement builtins against boxes placed in small maps. Each
// test shapes the map first, then calls Start, then places entities, because placing links them
// into the running world. Builtins that take no entity act on the program's self global, which
// PlaceSelf sets. Later steps in a test build on the positions, teams and flags left by earlier
// ones.
class WorldBuiltins : public Level {
protected:
    // Linking comes last because it files the entity by the origin, box and solidity set before
    // it. Passing false keeps it from touching triggers on the way.
    static Edict& Place(Edict& edict, const Vector3& origin)
    {
        edict.fields.origin = origin;
        edict.fields.mins = {-16, -16, -24};
        edict.fields.maxs = {16, 16, 32};
        edict.fields.solid = SOLID_SLIDEBOX;
        edict.fields.health = 100;
        edict.fields.take_damage = 2;
        SV_LinkEdict(edict, false);
        return edict;
    }

    // The last entity placed this way is the one that check_client, drop_to_floor, walk_step and
    // change_yaw work on.
    static Edict& PlaceSelf(const Vector3& origin)
    {
        Edict& self = Place(ED_Alloc(), origin);
        pr_globals->self = PR_EntityValue(self);
        return self;
    }
};

TEST_F(WorldBuiltins, TraceLinesAndPoints)
{
    map.Liquid({{-256, -256, 0}, {-128, 256, 64}});
    Start();
    const Edict& self = PlaceSelf({0, 0, 50});
    const Edict& other = Place(ED_Alloc(), {100, 0, 50});

    Call("trace_line", {Vector3{0, 0, 50}, Vector3{200, 0, 50}, 0, self});
    EXPECT_EQ(pr_globals->trace_entity, PR_EntityValue(other));
    // The other box begins at 100 - 16 = 84, which is 84 / 200 = 0.42 of the way. The trace starts
    // inside self, which is passed so as to be ignored.
    EXPECT_NEAR(pr_globals->trace_end.x, 84, 0.1);
    EXPECT_NEAR(pr_globals->trace_fraction, 0.42, 0.001);
    EXPECT_EQ(pr_globals->trace_normal, (Vector3{-1, 0, 0}));

    // Without monsters both boxes are passed, and the line crosses water as well as open space, so
    // both flags are 1.
    Call("trace_line", {Vector3{-200, 0, 50}, Vector3{200, 0, 50}, int(MOVE_NOMONSTERS), self});
    EXPECT_EQ(pr_globals->trace_fraction, 1);
    EXPECT_EQ(pr_globals->trace_entity, 0);
    EXPECT_EQ(pr_globals->trace_in_open + pr_globals->trace_in_water, 2);
    EXPECT_EQ(pr_globals->trace_all_solid + pr_globals->trace_start_solid, 0);

    EXPECT_EQ(Call("point_contents", {Vector3{-200, 0, 10}}).Float(), CONTENTS_WATER);
    EXPECT_EQ(Call("point_contents", {Vector3{0, 0, -10}}).Float(), CONTENTS_SOLID);
}

TEST_F(WorldBuiltins, MonstersLookForOneVisibleClientAtATime)
{
    const Vector3 sealed_room{1100, 0, 50};
    map.Room({{1000, -100, 0}, {1200, 100, 100}});
    Start();
    Edict& self = PlaceSelf({0, 0, 50});
    for (int number = 1; number <= PLAYERS; ++number)
        Place(EDICT_NUM(number), {100, 0, 50});
    const auto check_after = [](double seconds) {
        sv.time += seconds;
        return Call("check_client").EdictNumber();
    };

    // The choice is kept for a tenth of a second: 0.09 still gives client 2, and 0.02 more moves
    // on to 3. The search then skips the dead client 1, and it returns to 2, flagged or not, once
    // it has gone round.
    EXPECT_EQ(check_after(0), 2);
    EXPECT_EQ(check_after(0.09), 2);
    EXPECT_EQ(check_after(0.02), 3);
    EDICT_NUM(1).fields.health = 0;
    EXPECT_EQ(check_after(1), 2);
    SetFlag(EDICT_NUM(2), FL_NOTARGET);
    SetFlag(EDICT_NUM(3), FL_NOTARGET);
    EXPECT_EQ(check_after(1), 2) << "nobody else is left";

    self.fields.view_offset = {0, 0, -500};
    EXPECT_EQ(check_after(1), 0) << "the monster's eye is in solid";
    self.fields.view_offset = {};
    self.fields.origin = sealed_room;
    EXPECT_EQ(check_after(1), 0);
    // Self and client now share the sealed room, and the added second forces a new choice made
    // from the new position.
    EDICT_NUM(2).fields.origin = sealed_room;
    EXPECT_EQ(check_after(1), 2);
}

TEST_F(WorldBuiltins, AimCorrectsTheHeightTowardEnemiesOnly)
{
    Start();
    Edict& shooter = PlaceSelf({-200, 0, 50});
    Edict& above = Place(ED_Alloc(), {200, 30, 150});
    const Vector3 forward = pr_globals->vec_forward = {1, 0, 0};
    const auto aim = [&] { return Call("auto_aim", {shooter, 1000}).Vector(); };

    EXPECT_EQ(aim().y, 0);
    // The target is 400 ahead, 30 aside and 100 up; only the height is taken over, while the
    // sideways part stays 0.
    EXPECT_NEAR(aim().z / aim().x, 100.0 / 400, 1e-6);

    // A target straight ahead wins over the one above. Sharing a team changes that only once
    // teamplay is on.
    Edict& ahead = Place(ED_Alloc(), {100, 0, 50});
    EXPECT_EQ(aim(), forward);
    shooter.fields.team = ahead.fields.team = 1;
    EXPECT_EQ(aim(), forward);
    Cvar_Set("teamplay", "1");
    EXPECT_GT(aim().z, 0);

    // The cosine toward the upper target is 400 / 413.4, about 0.968, which fails 0.99 but passes
    // 0.9. After that it is the take_damage of 1 that rules it out.
    Cvar_Set(sv_aim, "0.99");
    EXPECT_EQ(aim(), forward);
    Cvar_Set(sv_aim, "0.9");
    above.fields.take_damage = 1;
    EXPECT_EQ(aim(), forward);
}

TEST_F(WorldBuiltins, MonstersDropAndWalk)
{
    Define("steal_self", [&] { progs.Store(progs.Global("self"), progs.Global("world")); });
    map.Room({{1000, -100, 0}, {1200, 100, 500}});
    Start();
    Edict& self = PlaceSelf({1100, 0, 400});
    // The feet are at 400 - 24 = 376 above the floor; from 200 they are only 176 above it.
    EXPECT_EQ(Call("drop_to_floor").Float(), 0) << "too far";
    EXPECT_EQ(Call("check_bottom", {self}).Float(), 0);
    EXPECT_EQ(Call("walk_step", {0, 10}).Float(), 0) << "not on the ground";

    Place(self, {0, 0, 200});
    EXPECT_EQ(Call("drop_to_floor").Float(), 1);
    EXPECT_NEAR(self.fields.origin.z, 24, 0.1);
    EXPECT_TRUE(HasFlag(self, FL_ONGROUND));
    EXPECT_EQ(Call("check_bottom", {self}).Float(), 1);

    Edict& trigger = ED_Alloc();
    // Its touch function overwrites self in the middle of the step, so walk_step has to restore it
    // before returning.
    trigger.fields.touch_func = ED_FindFunction("steal_self");
    trigger.fields.solid = SOLID_TRIGGER;
    Call("set_origin", {trigger, Vector3{0, 40, 24}});
    EXPECT_EQ(Call("walk_step", {90, 40}).Float(), 1);
    EXPECT_NEAR(self.fields.origin.y, 40, 0.001);
    EXPECT_EQ(pr_globals->self, PR_EntityValue(self));
    // The side of the box would reach 40 + 210 + 16 = 266.
    EXPECT_EQ(Call("walk_step", {90, 210}).Float(), 0) << "into the wall";

    self.fields.goal_entity = PR_EntityValue(Place(ED_Alloc(), {200, 40, 24}));
    Call("move_to_goal", {10});
    EXPECT_NEAR(VectorLength(self.fields.origin - Vector3{0, 40, 24}), 10, 0.1);
}

TEST_F(WorldBuiltins, TurnsGoTheShorterWayAtTheYawSpeed)
{
    // From 350 to 10 is 20 upward, limited to 15, so 365 wraps to 5. Exactly half a turn goes down
    // from 0 and up from 180. 450 already equals 90 and is left as it is.
    const struct {
        float from, toward, result;
    } cases[] = {{350, 10, 5}, {10, 350, 355}, {90, 95, 95}, {0, 180, 345}, {180, 0, 195}, {450, 90, 450}};
    Start();
    EntityFields& fields = PlaceSelf({0, 0, 50}).fields;
    fields.yaw_speed = 15;
    for (const auto& [from, toward, result] : cases) {
        fields.angles[YAW] = from;
        fields.ideal_yaw = toward;
        Call("change_yaw");
        EXPECT_NEAR(fields.angles[YAW], result, 0.02) << from;
    }
}

} // namespace
