/*
 * Feeds server messages to the client, relinks at a chosen time, and checks where entities, lights
 * and beams end up. RelinkAt sets both clocks itself, so a case decides exactly where the present
 * lies between the last two messages that Feed delivered.
 */
#include "fixture.h"

#include "client/beams.h"
#include "client/relink.h"
#include "foundation/random.h"
#include "host/host.h"
#include "models/model.h"

class Entities : public Watching {
protected:
    void SetUp() override
    {
        Watching::SetUp();
        support::Run("r_interpolate_transform 0");
    }

    static void RelinkAt(double time)
    {
        cl.time = cl.streamtime = time;
        CL_RelinkEntities();
        CL_UpdateTEnts();
    }

    // Entity 5 is at rest at the origin at time 2, facing just short of half a turn.
    static void PlaceCrate()
    {
        Feed(Time(2).Then(CrateAt(5, {}, 120)));
        RelinkAt(2);
    }

    static Message Bolt(int owner, const Vector3& start, const Vector3& end)
    {
        return Message{23, 5}.Short(owner).Point(start).Point(end);
    }

    Entity& crate = cl_entities[5];
};

TEST_F(Entities, AreInterpolatedBetweenTheLastTwoMessages)
{
    // Yaw 120 is 168.75 degrees and -120 is 191.25, so halfway is 180. A move of 101 units counts
    // as a teleport, one of 100 does not. Of a gap of a whole second just the last tenth is used:
    // 2.95 is midway from 2.9 to 3.
    const struct {
        float message_time, x;
        double now;
        float expected_x, expected_yaw;
    } cases[] = {
        {2.0625f, 100, 2.03125, 50, 180},      // the short way round
        {2.0625f, 101, 2.03125, 101, 191.25f}, // a teleport
        {3, 100, 2.95, 50, 180},               // only the end of a long gap
        {2.0625f, 100, 9, 100, 191.25f},       // never beyond the newest
    };
    for (const auto& [message_time, x, now, expected_x, expected_yaw] : cases) {
        // A message without the crate makes it vanish, so the previous case leaves no place to
        // interpolate from.
        Feed(Time(1.5f));
        PlaceCrate();
        Feed(Time(message_time).Then(CrateAt(5, {x, 0, 0}, -120)));
        RelinkAt(now);
        EXPECT_NEAR(crate.origin.x, expected_x, 0.01) << now;
        EXPECT_NEAR(crate.angles[YAW], expected_yaw, 0.01) << now;
    }
    EXPECT_EQ(cl.time, 2.0625);
}

TEST_F(Entities, VanishWithAMessageThatLacksThemAndSnapBackIn)
{
    PlaceCrate();
    EXPECT_EQ(cl_numvisedicts, 1);
    Feed(Time(2.05f));
    RelinkAt(2.05);
    EXPECT_EQ(cl_numvisedicts, 0);
    Feed(Time(2.1f).Then(CrateAt(5, {40, 0, 0})));
    RelinkAt(2.06);
    EXPECT_EQ(crate.origin.x, 40);
}

TEST_F(Entities, ThatStepGlideToTheirNewPlace)
{
    support::Run("r_interpolate_transform 1; cl_gameplayhack_monster_lerp 0");
    PlaceCrate();
    const auto x_at = [&](float time) {
        Message step = CrateAt(5, {32, 0, 0});
        // 0x20 marks the entity as one that steps. At 2.075 a quarter of the tenth-second glide
        // has passed; eased, that gives 32 * 0.15625 = 5 rather than 8.
        step.out.bytes[0] |= 0x20;
        Feed(Time(time).Then(step));
        RelinkAt(time);
        return crate.origin.x;
    };
    EXPECT_EQ(x_at(2.05f), 0);
    EXPECT_NEAR(x_at(2.075f), 5, 0.01);
    EXPECT_EQ(x_at(2.16f), 32);
}

TEST_F(Entities, CarryOneLightEachAndTheFirstLightGivesWayWhenAllAreAlive)
{
    Message crowd = Time(2);
    for (int number = 1; number <= MAX_DLIGHTS + 1; number++)
        crowd.Then(CrateAt(number, {float(number), 0, 0}, 0, EF_MUZZLEFLASH | EF_BRIGHTLIGHT));
    Feed(crowd);
    RelinkAt(2);
    // There is one more light than there are slots, so the last entity takes over slot 0, while
    // entity 2 keeps slot 1.
    EXPECT_EQ(cl_dlights[0].key, MAX_DLIGHTS + 1);
    EXPECT_EQ(cl_dlights[1].origin, (Vector3{2, 0, 16}));
    EXPECT_NEAR(cl_dlights[1].radius, 415.5, 15.5);
    EXPECT_EQ(cl_numvisedicts, MAX_DLIGHTS) << "the viewer's own is left out";
}

TEST_F(Entities, AnExplosionsLightDecays)
{
    Feed(Message{23, 4}.Point({1, 1, 1}).Bytes({23, 3}).Point({8, 0, 0}));
    cl.oldtime = cl.time;
    cl.time += 0.25;
    CL_DecayLights();
    EXPECT_EQ(cl_dlights[0].origin.x, 8);
    EXPECT_FLOAT_EQ(cl_dlights[0].radius, 275);
    EXPECT_EQ(cl_dlights[1].radius, 0);
}

TEST_F(Entities, BeamsAreLaidInSegmentsAndFollowTheViewer)
{
    // The second bolt replaces the first, as both have the same owner. Its 100 units take four
    // segments of 30, starting at heights 100, 70, 40 and 10.
    Feed(Bolt(7, {}, {900, 0, 0}).Then(Bolt(7, {0, 0, 100}, {})));
    RelinkAt(1);
    ASSERT_EQ(cl_numvisedicts, 4);
    EXPECT_EQ(cl_visedicts[3]->origin, (Vector3{0, 0, 10}));
    EXPECT_EQ(cl_visedicts[3]->angles[PITCH], 270);

    const float roll = cl_visedicts[3]->angles[ROLL];
    // Equal draws would mean that laying beams resets the shared random numbers.
    const auto next_shared_number = [] {
        RelinkAt(1);
        return COM_Random();
    };
    EXPECT_NE(next_shared_number(), next_shared_number());
    EXPECT_EQ(cl_visedicts[3]->angles[ROLL], roll);

    Feed(Time(2));
    RelinkAt(2);
    // The viewer's own bolt starts at the viewer, 64 up, whatever start is sent, and 4000 units
    // need more segments than the list holds.
    Feed(Bolt(cl.viewentity, {}, {0, -4000, 64}));
    RelinkAt(2);
    ASSERT_EQ(cl_numvisedicts, MAX_TEMP_ENTITIES);
    EXPECT_EQ(cl_visedicts[0]->origin, (Vector3{0, 0, 64}));
    EXPECT_EQ(cl_visedicts[0]->angles[YAW], 270);

    // The viewer's bolt holds one slot, these take the other MAX_BEAMS - 1, and the next owner
    // finds none.
    for (int owner = 101; owner < 100 + MAX_BEAMS; owner++)
        EXPECT_EQ(Feed(Bolt(owner, {}, {})), "");
    EXPECT_EQ(Feed(Bolt(99, {}, {})), "beam list overflow!\n");
}

TEST_F(Entities, OnlyTurnsInQuickSuccessionAreSmoothed)
{
    Feed(Time(1.1f));
    cls.demoplayback = false;
    const auto yaw_after_turn_to = [](float yaw) {
        host_time += 0.1;
        CL_SetViewAngles({0, yaw, 0});
        RelinkAt(1.05);
        return cl.lerpangles[YAW];
    };
    EXPECT_EQ(yaw_after_turn_to(10), 10);
    EXPECT_EQ(yaw_after_turn_to(20), 20);
    // 1.05 is midway between the messages at 1 and 1.1, so the turn from 20 to 30 shows as 25.
    EXPECT_NEAR(yaw_after_turn_to(30), 25, 0.01);
    support::Run("+attack");
    EXPECT_EQ(yaw_after_turn_to(40), 40);
}
