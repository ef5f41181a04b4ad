/*
 * Sets up a player in a small map, computes the view and checks the resulting eye position,
 * angles, colour tints and gamma ramp. EyeAfter is the usual route: it runs console commands,
 * renders once and returns the eye. Settings and client state last between the calls of a test, so
 * later expectations depend on earlier commands.
 */
#include "fixture.h"

#include "client/chase.h"
#include "client/view.h"
#include "client/view_color.h"
#include "host/host.h"
#include "models/brush.h"
#include "platform/gamma.h"
#include "platform/palette.h"
#include "ui/screen.h"

class View : public Watching {
protected:
    // The player stands at (0, 0, 64) and looks along x.
    void SetUp() override
    {
        Watching::SetUp();
        cl.viewheight = 22;
    }

    // With no commands it just computes the view again, which applies fields that a test has set
    // directly.
    static Vector3 EyeAfter(const char* commands)
    {
        support::Run(commands);
        V_RenderView();
        return r_refdef.vieworg;
    }

    static testing::Matcher<float> About(double value) { return testing::FloatNear(float(value), 0.002f); }
};

TEST_F(View, EyeOffsetsAreBoundedAndForSinglePlayersOnly)
{
    EXPECT_THAT(EyeAfter("scr_ofsx 99"), IsNear(Vector3{0, 0, 86}));
    cl.maxclients = 1;
    // The forward offset is held to 14 and the height to 30 above the player, 64 + 30 = 94.
    // Looking along x, right is negative y.
    EXPECT_THAT(EyeAfter("scr_ofsx 99; scr_ofsy 3; scr_ofsz 99"), IsNear(Vector3{14, -3, 94}));
}

TEST_F(View, TheWeaponFollowsItsOffsetAndTheViewSize)
{
    const Vector3 eye = EyeAfter("r_truegunangle 0; viewsize 100; r_viewmodeloffset \"4 1\"");
    EXPECT_THAT(cl.viewent.origin - eye, IsNear(Vector3{0, -4, 1}));
    EyeAfter("viewsize 95; r_viewmodeloffset \"\"");
    EXPECT_THAT(cl.viewent.origin, IsNear(eye));
}

TEST_F(View, BobRollAndStairs)
{
    cl.velocity = {0, -100, 0};
    // At this moment the bob is at its top: speed 100 * 0.02 = 2 lifts the eye from 86 to 88. A
    // cycle of 0 turns the bob off.
    cl.time = cl.oldtime = 0.15;
    EXPECT_NEAR(EyeAfter("cl_bob 0.02; cl_bobup 0.5; cl_rollangle 2").z, 88, 0.1);
    EXPECT_FLOAT_EQ(r_refdef.viewangles[ROLL], 1);
    EXPECT_NEAR(EyeAfter("cl_bobcycle 0").z, 86, 0.1);

    cl.onground = true;
    // The eye climbs a step at 80 units a second, so after 0.1 seconds it has risen 8 of the 16.
    cl.time += 0.1;
    CL_ViewEntity().origin.z += 16;
    EXPECT_NEAR(EyeAfter("").z, 86 + 8, 0.1);
}

TEST_F(View, ThePitchDriftsBackAndStopsAtTheIdeal)
{
    cls.demoplayback = false;
    cl.onground = true;
    cl.viewangles[PITCH] = 40;
    // Centring is refused at the very moment the drift was stopped, so the first centerview
    // changes nothing until time has moved on.
    V_StopPitchDrift();
    EyeAfter("centerview");
    EXPECT_EQ(cl.viewangles[PITCH], 40);

    cl.time += 1;
    // This frame takes 25 degrees off the pitch, 40 - 25 = 15. The next step would pass the ideal
    // and ends on it instead.
    host_frametime = 0.05;
    EyeAfter("centerview");
    EXPECT_FLOAT_EQ(cl.viewangles[PITCH], 15);
    EyeAfter("");
    EXPECT_EQ(cl.viewangles[PITCH], 0);
}

TEST_F(View, AHitFlashesAndKicksAway)
{
    Feed(Message{19, 0, 0}.Point({0, -50, 64}));
    EXPECT_EQ(cl.cshifts[CSHIFT_DAMAGE].percent, 30);
    EyeAfter("");
    EXPECT_EQ(r_refdef.viewangles[ROLL], 0);

    support::Run("v_kicktime 0.5; v_kickroll 0.5");
    // The hit comes from the right with a strength of (200 + 20) / 2 = 110. The flash is capped at
    // 150, and the roll is 110 * 0.5 = 55.
    Feed(Message{19, 200, 20}.Point({0, -50, 64}));
    EXPECT_THAT(cl.cshifts[CSHIFT_DAMAGE].destcolor, testing::ElementsAre(200, 100, 100));
    EXPECT_EQ(cl.cshifts[CSHIFT_DAMAGE].percent, 150);
    EyeAfter("");
    EXPECT_FLOAT_EQ(r_refdef.viewangles[ROLL], 55);
    EyeAfter("v_kicktime 0");
    EXPECT_EQ(r_refdef.viewangles[ROLL], 0);
}

TEST_F(View, Tints)
{
    // Settings last from row to row. In the final row two tints of about 0.498 cover 0.498 + 0.498
    // * 0.502 = 0.748 together; the blue one on top has 0.498 / 0.748 = 0.666 of that and the red
    // one the remaining 0.334.
    const struct {
        bool hardware_gamma;
        const char* commands;
        int contents, items;
        double red, blue, alpha;
    } cases[] = {
        {false, "", CONTENTS_LAVA, 0, 1, 0, 150 / 255.0},
        {true, "", CONTENTS_WATER, 0, 0, 0, 0},
        {true, "hv_waterblend 0.5", CONTENTS_WATER, 0, 130 / 255.0, 50 / 255.0, 64 / 255.0},
        {true, "hv_ringblend 1", CONTENTS_EMPTY, IT_QUAD | IT_INVISIBILITY, 0, 1, 9 / 255.0},
        {true, "hv_waterblend 0; v_cshift 255 0 0 50", CONTENTS_SLIME, 0, 1, 0, 50 / 255.0},
        {true, "v_cshift 255 0 0 127; hv_quadblend 4.25", CONTENTS_EMPTY, IT_QUAD, 0.334, 0.666, 0.748},
    };
    for (const auto& [hardware_gamma, commands, contents, items, red, blue, alpha] : cases) {
        vid_hwgamma_allowed = hardware_gamma;
        cl.items = items;
        support::Run(commands);
        V_SetContentsColor(contents);
        V_CalcBlend();
        EXPECT_THAT(v_blend, testing::ElementsAre(About(red), testing::_, About(blue), About(alpha))) << commands;
    }
}

TEST_F(View, TheRampConfinesItsVariables)
{
    palette_gamma = 1;
    support::Run("gamma 5; contrast 0.5; gl_hwblend 1");
    EXPECT_FALSE(V_UpdateGammaRamp());
    EXPECT_EQ(std::pair(v_gamma.value, v_contrast.value), std::pair(3.0f, 1.0f));
    // Entries carry the brightness in their high byte. 128 is about half of the range, and a half
    // cubed is an eighth of 255, about 32.
    EXPECT_EQ(v_gammaramp[1][128], 32 * 256);

    support::Run("gamma 1; contrast 2; gl_hwblend 0");
    EXPECT_TRUE(V_UpdateGammaRamp());
    EXPECT_EQ(v_gammaramp[2][50], 100 * 256);
    EXPECT_EQ(v_gammaramp[2][200], 255 * 256);
}

TEST_F(View, ChaseCamerasStopAtWalls)
{
    EXPECT_THAT(EyeAfter("chase_active 2"), IsNear(Vector3{100, 0, 102}));
    EXPECT_EQ(r_refdef.viewangles, (Vector3{45, 0, 0}));
    EXPECT_THAT(EyeAfter("chase_back 999; chase_up 0"), IsNear(Vector3{256, 0, 86}));
    // Behind the player the camera stops at 0.8 of the way to the wall, while in front it went
    // right up to it.
    EXPECT_THAT(EyeAfter("chase_active 1"), IsNear(Vector3{-256 * 0.8f, 0, 86}));
    EXPECT_THAT(EyeAfter("chase_back 100; chase_up 16"), IsNear(Vector3{-100, 0, 102}));
}

TEST_F(View, TracesStartAtTheEyeAndMayMiss)
{
    CL_ViewEntity().origin = {0, 100, 64};
    EyeAfter("");
    EXPECT_EQ(support::Run("tracepos"), "Tracepos: (255 100 86)\n");

    // From inside the rock nothing is hit, and the camera must not turn to the map's origin.
    CL_ViewEntity().origin = {1000, 0, 1000};
    EyeAfter("chase_active 1");
    EXPECT_NEAR(r_refdef.viewangles[PITCH], 0, 0.01);
    EXPECT_EQ(support::Run("disconnect; tracepos"), "Tracepos: trace didn't hit anything\n");
}

TEST_F(View, TheDefaultFieldOfViewReplacesNinety)
{
    EXPECT_EQ(support::Run("fov 100; savefov; default_fov 120; fov 90"), "fov set to default_fov 120\n");
    EXPECT_EQ(fov.value, 120);
    // A default that is out of range becomes 0, and the value saved earlier, 100, comes back.
    EXPECT_EQ(support::Run("default_fov 5; restorefov"), "Default fov 5 is out-of-range; set to 0\n");
    EXPECT_EQ(std::pair(fov.value, default_fov.value), std::pair(100.0f, 0.0f));
}
