/*
 * Works out where the eye and the weapon are in each frame and has the renderer draw from there.
 * V_RenderView picks the path: a fixed camera in an intermission, the player's eye in play, or the
 * unchanged r_refdef of the last frame while paused. V_CalcRefdef builds the angles first, then
 * the eye, then the weapon that hangs on it, and lastly the corrections that move finished
 * positions. V_ParseDamage leaves its kick in the v_dmg_ variables, which V_CalcViewRoll plays out
 * over the following frames.
 */
#include "client/view.h"

#include "client/chase.h"
#include "client/client.h"
#include "client/view_color.h"
#include "host/host.h"
#include "platform/gamma.h"
#include "render/lights.h"
#include "render/render.h"
#include "render/variables.h"
#include "ui/console_view.h"
#include "ui/screen.h"

#include <algorithm>
#include <cstring>

RefDef r_refdef;

Cvar crosshair{.name = "crosshair", .string = "1", .archive = true};
Cvar cl_crossx{.name = "cl_crossx", .string = "0", .archive = true};
Cvar cl_crossy{.name = "cl_crossy", .string = "0", .archive = true};
Cvar cl_crosshaircentered{.name = "cl_crosshaircentered", .string = "1", .archive = true};
Cvar cl_rollangle{.name = "cl_rollangle", .string = "0", .archive = true};

namespace {

Cvar lcd_x{"lcd_x", "0"};
Cvar lcd_yaw{"lcd_yaw", "0"};
Cvar v_iyaw_cycle{"v_iyaw_cycle", "2"};
Cvar v_iroll_cycle{"v_iroll_cycle", "0.5"};
Cvar v_ipitch_cycle{"v_ipitch_cycle", "1"};
Cvar v_iyaw_level{"v_iyaw_level", "0.3"};
Cvar v_iroll_level{"v_iroll_level", "0.1"};
Cvar v_ipitch_level{"v_ipitch_level", "0.3"};
Cvar v_idlescale{"v_idlescale", "0"};
Cvar r_viewmodeloffset{.name = "r_viewmodeloffset", .string = "0", .archive = true};
Cvar cl_colorshow{.name = "cl_colorshow", .string = "0", .archive = true};
Cvar scr_ofsx{"scr_ofsx", "0"};
Cvar scr_ofsy{"scr_ofsy", "0"};
Cvar scr_ofsz{"scr_ofsz", "0"};
Cvar cl_rollspeed{.name = "cl_rollspeed", .string = "200", .archive = true};
Cvar cl_bob{.name = "cl_bob", .string = "0", .archive = true};
Cvar cl_bobcycle{"cl_bobcycle", "0.6"};
Cvar cl_bobup{"cl_bobup", "0"};
Cvar v_kicktime{.name = "v_kicktime", .string = "0", .archive = true};
Cvar v_kickroll{.name = "v_kickroll", .string = "0", .archive = true};
Cvar v_kickpitch{.name = "v_kickpitch", .string = "0", .archive = true};
Cvar v_gunkick{.name = "v_gunkick", .string = "0", .archive = true};

// Keeps the eye off the planes of the map, which lie on multiples of 1/8 like the origins that the server sends.
constexpr Vector3 PLANE_NUDGE = {1.0f / 32, 1.0f / 32, 1.0f / 32};

// The eye stays within the player's box, and so out of walls.
constexpr Vector3 EYE_MINS = {-14, -14, -22};
constexpr Vector3 EYE_MAXS = {14, 14, 30};

// In degrees. It replaces the roll once health is 0 or less.
constexpr float DEAD_ROLL = 80;
// In units a second, the rate at which smoothed_height catches up.
constexpr float STEP_CLIMB_SPEED = 80;
// In units, the furthest that the eye may trail below its proper height.
constexpr float MAX_STEP_LAG = 12;
// The floor for weak hits: armour 3 and blood 5 average 4, which is raised to 10.
constexpr float MIN_DAMAGE_STRENGTH = 10;
constexpr double PAIN_FACE_TIME = 0.2;

// The kick of the last hit, which fades out over v_kicktime.
float v_dmg_time;
// The full kick in degrees. A frame adds the share v_dmg_time / v_kicktime of it.
float v_dmg_roll;
float v_dmg_pitch;

// The height of the player's origin as the eye sees it. It is carried from frame to frame and lags
// only while climbing.
float smoothed_height;
float weapon_offset[3]; // r_viewmodeloffset: right, down, forward

// The change callback of r_viewmodeloffset, so that PlaceWeapon finds numbers and need not parse
// text in every frame.
void ParseWeaponOffset()
{
    ParseFloats(r_viewmodeloffset.string, weapon_offset);
}

// The height that walking adds to the eye, in units, in proportion to the horizontal speed. At
// speed 320 with cl_bob 0.02 the factor is 6.4: the bottom of the wave gives 6.4 * (0.3 - 0.7) =
// -2.56, and the top gives 6.4, cut to 4.
float V_CalcBob()
{
    if (cl_bobcycle.value == 0)
        return 0;

    // The rising half of the wave takes cl_bobup of the cycle.
    const double phase = std::fmod(cl.time, cl_bobcycle.value) / cl_bobcycle.value;
    // The rising part of the phase is stretched over 0..PI and the rest over PI..2 PI. With
    // cl_bobup at 0.5, phase 0.25 is the top and 0.75 the bottom. With a positive cycle, a
    // cl_bobup of 0 or 1 leaves one branch unused, and that is the one that would divide by zero.
    const double rising = cl_bobup.value;
    const double angle = phase < rising ? PI * phase / rising : PI + PI * (phase - rising) / (1 - rising);
    const double bob = std::hypot(cl.velocity.x, cl.velocity.y) * cl_bob.value * (0.3 + 0.7 * std::sin(angle));
    // std::clamp lets NaN through, so it is tested apart. One NaN here would spoil the positions
    // of both the eye and the weapon.
    return std::isnan(bob) ? 0 : float(std::clamp(bob, -7.0, 4.0));
}

// Three sine waves over cl.time, in degrees. The cycles are in radians a second, so a cycle of 2
// repeats about every 3.14 seconds. Calls within one frame agree, since the result depends on
// nothing but the time and the variables.
Vector3 IdleSway(float scale)
{
    const auto sway = [&](const Cvar& cycle, const Cvar& level) {
        return scale * float(std::sin(cl.time * cycle.value)) * level.value;
    };
    return {sway(v_ipitch_cycle, v_ipitch_level), sway(v_iyaw_cycle, v_iyaw_level), sway(v_iroll_cycle, v_iroll_level)};
}

void V_AddIdle(float scale)
{
    r_refdef.viewangles += IdleSway(scale);
}

// Adds the lean of sideways movement and the kick of the last hit to the view. It also runs down
// the kick's timer, so it must be called once a frame.
void V_CalcViewRoll(const Entity& player)
{
    Vector3& angles = r_refdef.viewangles;
    angles[ROLL] += V_CalcRoll(player.angles, cl.velocity);

    if (v_dmg_time > 0) {
        // With v_kicktime 0.5 and 0.25 seconds left, half of the kick remains. The test avoids a
        // division by zero when the variable is cleared during a kick.
        const float remaining = v_kicktime.value > 0 ? v_dmg_time / v_kicktime.value : 0;
        angles[ROLL] += remaining * v_dmg_roll;
        angles[PITCH] += remaining * v_dmg_pitch;
        v_dmg_time -= float(host_frametime);
    }
    // Assigned, not added, and after the rest, so neither lean nor kick alters the tilt of a dead
    // player.
    if (cl.stats[STAT_HEALTH] <= 0)
        angles[ROLL] = DEAD_ROLL;
}

// The offset is relative to the player's origin and along the axes of the world, as the box does
// not turn with the player. An offset of 100 along x becomes 14.
Vector3 V_BoundOffsets(Vector3 offset)
{
    for (int axis = 0; axis < 3; axis++)
        offset[axis] = std::clamp(offset[axis], EYE_MINS[axis], EYE_MAXS[axis]);
    return offset;
}

void PlaceEye(const Entity& player, const Axes& axes, float bob)
{
    // The scr_ofs variables move the eye along the view's own axes. Everything is summed before
    // the limits apply, so bob and offsets together cannot leave the box.
    const Vector3 offset = Vector3{0, 0, cl.viewheight + bob} + PLANE_NUDGE + axes.forward * scr_ofsx.value +
                           axes.right * scr_ofsy.value + axes.up * scr_ofsz.value;
    r_refdef.vieworg = player.origin + V_BoundOffsets(offset);
}

// The weapon does not share the idle sway. Models count their pitch the other way.
Vector3 V_CalcGunAngle()
{
    // The roll comes from cl.lerpangles and not from the view, so the lean, the roll of a damage
    // kick and the tilt of death do not reach the weapon.
    const Vector3& view = r_refdef.viewangles;
    return Vector3{-view[PITCH], view[YAW], cl.lerpangles[ROLL]} - IdleSway(v_idlescale.value);
}

// Shows about as much of the weapon whatever the status bar covers.
float WeaponLift()
{
    constexpr struct {
        float viewsize;
        float lift;
    } LIFTS[] = {{110, 1}, {100, 2}, {90, 1}, {80, 0.5f}};

    // The match is exact: a viewsize of 95 gets no lift.
    for (const auto& row : LIFTS) {
        if (viewsize.value == row.viewsize)
            return row.lift;
    }
    return 0;
}

void PlaceWeapon(const Axes& axes, float bob)
{
    Entity& weapon = cl.viewent;
    weapon.angles = V_CalcGunAngle();
    weapon.origin = r_refdef.vieworg + axes.right * weapon_offset[0] - axes.up * weapon_offset[1] +
                    axes.forward * (weapon_offset[2] + 0.4f * bob);
    if (!r_truegunangle.value)
        weapon.origin.z += WeaponLift();
    weapon.model = cl.model_precache[cl.stats[STAT_WEAPON]];
    weapon.frame = cl.stats[STAT_WEAPONFRAME];
    weapon.colormap = 0;
}

// On stairs the eye follows the body up with a short delay.
void SmoothSteps(float height)
{
    // In the air, on level ground and on the way down the eye follows at once, and the next climb
    // starts from there.
    if (!cl.onground || height <= smoothed_height) {
        smoothed_height = height;
        return;
    }
    const float elapsed = float(std::max(cl.time - cl.oldtime, 0.0));
    // For a step of 16 units and a frame of 0.01 seconds, 0.8 is raised to 16 - 12 = 4, so the eye
    // starts 12 units low. At 80 units a second it has caught up after 0.15 seconds.
    smoothed_height = std::clamp(smoothed_height + STEP_CLIMB_SPEED * elapsed, height - MAX_STEP_LAG, height);
    // Eye and weapon sink by the same amount, so the weapon keeps its place on the screen. Both
    // were placed afresh in this frame, so the shifts do not add up.
    r_refdef.vieworg.z += smoothed_height - height;
    cl.viewent.origin.z += smoothed_height - height;
}

void V_CalcRefdef()
{
    V_DriftPitch();

    // The player's own model turns with the view, without waiting for the server.
    Entity& player = CL_ViewEntity();
    player.angles[YAW] = cl.lerpangles[YAW];
    player.angles[PITCH] = -cl.lerpangles[PITCH];

    // Starting again from cl.lerpangles keeps the lean, kick and sway of earlier frames from
    // piling up.
    r_refdef.viewangles = cl.lerpangles;
    V_CalcViewRoll(player);
    V_AddIdle(v_idlescale.value);

    // Taken from the angles without kick and sway, which thus turn the view but do not shift the
    // eye or the weapon's position.
    const Axes axes = AnglesToVectors({cl.lerpangles[PITCH], cl.lerpangles[YAW], player.angles[ROLL]});
    const float bob = V_CalcBob();
    PlaceEye(player, axes, bob);
    PlaceWeapon(axes, bob);

    // Added after PlaceWeapon, so the punch turns the view and not the weapon model.
    if (v_gunkick.value)
        r_refdef.viewangles += cl.punchangle;
    SmoothSteps(player.origin.z);
    if (chase_active.value)
        Chase_Update();
}

// Takes the camera entity's place and angles as they are, with no bob, lean or kick. The sway has
// scale 1 whatever v_idlescale says, and clearing the model leaves no weapon to draw.
void V_CalcIntermissionRefdef()
{
    const Entity& camera = CL_ViewEntity();
    r_refdef.vieworg = camera.origin;
    r_refdef.viewangles = camera.angles;
    V_AddIdle(1);
    cl.viewent.model = nullptr;
}

// They would let a player peek round corners.
void ForbidEyeOffsets()
{
    for (const Cvar* offset : {&scr_ofsx, &scr_ofsy, &scr_ofsz}) {
        // The text is compared, so the variable is set only when it reads other than "0".
        if (std::strcmp(offset->string, "0") != 0)
            Cvar_Set(*offset, "0");
    }
}

void RenderScene()
{
    R_PushDlights();
    R_RenderView();
}

void RenderBothEyes()
{
    // Each eye is offset from this copy, and r_refdef ends as it began. While the game is paused
    // nothing recomputes it, so a leftover offset would grow with every frame. With lcd_x 2 the
    // eyes stand 2 units to either side.
    const RefDef centre = r_refdef;
    const Vector3 v_right = AnglesToVectors(CL_ViewEntity().angles).right;
    for (const float side : {-1.0f, 1.0f}) {
        r_refdef.viewangles[YAW] += side * lcd_yaw.value;
        r_refdef.vieworg += v_right * (side * lcd_x.value);
        RenderScene();
        r_refdef = centre;
    }
}

} // namespace

void V_Init()
{
    for (Cvar* variable : {&crosshair,    &cl_crossx,     &cl_crossy,      &cl_crosshaircentered, &cl_rollangle,
                           &lcd_x,        &lcd_yaw,       &v_iyaw_cycle,   &v_iroll_cycle,        &v_ipitch_cycle,
                           &v_iyaw_level, &v_iroll_level, &v_ipitch_level, &v_idlescale,          &cl_colorshow,
                           &scr_ofsx,     &scr_ofsy,      &scr_ofsz,       &cl_rollspeed,         &cl_bob,
                           &cl_bobcycle,  &cl_bobup,      &v_kicktime,     &v_kickroll,           &v_kickpitch,
                           &v_gunkick})
        Cvar_RegisterVariable(*variable);
    Cvar_RegisterVariable(r_viewmodeloffset, ParseWeaponOffset);
    V_InitPitchDrift();
    V_InitColor();
}

void V_RenderView()
{
    // No scene is drawn without a connection, but the tints still have to fade and v_blend has to
    // follow them.
    if (vid_hwgamma_allowed && cls.state != CLIENT_CONNECTED) {
        V_CalcBlend();
        return;
    }
    if (con_forcedup)
        return;

    // Must come before V_CalcRefdef, which reads the offsets.
    if (cl.maxclients > 1)
        ForbidEyeOffsets();
    // A pause skips V_CalcRefdef, which also halts the damage kick.
    if (cl.intermission)
        V_CalcIntermissionRefdef();
    else if (!cl.paused)
        V_CalcRefdef();

    if (lcd_x.value)
        RenderBothEyes();
    else
        RenderScene();
}

// Grows with the sideways speed up to cl_rollangle, and is negative to the left. With cl_rollangle
// 2 and cl_rollspeed 200, a speed of 100 gives 1 degree and 300 gives 2. A cl_rollspeed of 0 goes
// straight to the full angle, without a division.
float V_CalcRoll(const Vector3& angles, const Vector3& velocity)
{
    const float sideways = DotProduct(velocity, AnglesToVectors(angles).right);
    const float speed = std::abs(sideways);
    const float roll =
        speed < cl_rollspeed.value ? speed * cl_rollangle.value / cl_rollspeed.value : cl_rollangle.value;
    return sideways < 0 ? -roll : roll;
}

void V_ParseDamage()
{
    // Separate statements fix the order of the reads, which must be that of the message.
    const int armor = MSG_ReadByte();
    const int blood = MSG_ReadByte();
    const Vector3 source = MSG_ReadPosition();

    const float strength = std::max(float(armor + blood) / 2, MIN_DAMAGE_STRENGTH);
    cl.faceanimtime = float(cl.time + PAIN_FACE_TIME);
    V_AddDamageShift(armor, blood, strength);

    const Entity& player = CL_ViewEntity();
    // Normalised, so the kick depends on the direction of the source and not on its distance.
    Vector3 from = source - player.origin;
    VectorNormalize(from);
    const Axes axes = AnglesToVectors(player.angles);
    // A hit of strength 20 from directly to the right, with v_kickroll 0.6, rolls the view by 12
    // degrees. One from straight ahead acts on the pitch alone.
    v_dmg_roll = strength * DotProduct(from, axes.right) * v_kickroll.value;
    v_dmg_pitch = strength * DotProduct(from, axes.forward) * v_kickpitch.value;
    // A new hit replaces what is left of the last kick. With v_kicktime 0 there is none.
    v_dmg_time = v_kicktime.value;
}
