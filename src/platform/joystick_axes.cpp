/*
 * Turns raw axis positions into changes of the view angles and of the move command.
 * IN_JoyAdvancedUpdate_f fills a map that gives each axis a kind of movement and a relative flag;
 * until it has run, the axes drive nothing. Each frame IN_ApplyJoystickAxes scales every position
 * to a fraction of full deflection, and ApplyAxis puts it through the dead zone and factor of its
 * kind.
 */
#include "platform/joystick_axes.h"

#include "client/client.h"
#include "client/input.h"
#include "client/variables.h"
#include "client/view.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "host/host.h"
#include "platform/mouse_look.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Indexes the positions, the map and joyadvaxis alike, so the order here must match the order of
// the variables there.
enum Axis { AXIS_X, AXIS_Y, AXIS_Z, AXIS_R, AXIS_U, AXIS_V };

// The low bits of a joyadvaxis variable. Other values drive nothing.
enum AxisKind { DRIVES_NOTHING, DRIVES_FORWARD, DRIVES_LOOK, DRIVES_SIDE, DRIVES_TURN, DRIVES_FLY };
constexpr int KIND_MASK = 0x0F;
constexpr int RELATIVE_AXIS = 0x10; // reports how far it moved, like a spinner, rather than where it is

constexpr float RELATIVE_DEGREES = 180; // of a full deflection
constexpr int U_AXIS_CORRECTION = 100;

// The dead zone and the factor of one kind of movement.
struct Response {
    Cvar threshold;
    Cvar sensitivity;

    bool Exceeded(float value) const { return std::fabs(value) > threshold.value; }
    // The dead zone is cut out, not subtracted: with a threshold of 0.15 and a factor of -1, 0.15
    // gives 0 but 0.16 gives -0.16.
    float Of(float value) const { return Exceeded(value) ? value * sensitivity.value : 0; }
};

// With the negative default, a position below the centre moves forward.
Response forward{{"joyforwardthreshold", "0.15"}, {"joyforwardsensitivity", "-1.0"}};
Response side{{"joysidethreshold", "0.15"}, {"joysidesensitivity", "-1.0"}};
Response fly{{"joyflythreshold", "0.15"}, {"joyflysensitivity", "-1.0"}};
Response pitch{{"joypitchthreshold", "0.15"}, {"joypitchsensitivity", "1.0"}};
Response yaw{{"joyyawthreshold", "0.15"}, {"joyyawsensitivity", "-1.0"}};

Cvar joyname{"joyname", "joystick"};
Cvar joyadvanced{"joyadvanced", "0"};
Cvar joyadvaxis[os::JOYSTICK_AXES] = {{"joyadvaxisx", "0"}, {"joyadvaxisy", "0"}, {"joyadvaxisz", "0"},
                                      {"joyadvaxisr", "0"}, {"joyadvaxisu", "0"}, {"joyadvaxisv", "0"}};
Cvar joywwhack1{"joywwhack1", "0.0"}; // for devices whose U axis rests off centre
Cvar joywwhack2{"joywwhack2", "0.0"}; // a power curve on turning

int joy_axismap[os::JOYSTICK_AXES]; // an AxisKind
bool joy_axisrelative[os::JOYSTICK_AXES];

// From -1 to 1.
float IN_JoyAxisValue(int axis, int position)
{
    if (axis == AXIS_U && joywwhack1.value != 0)
        position += U_AXIS_CORRECTION;

    // Position 0 becomes -1 in the end, the centre 0, and twice the centre 1.
    double value = position - os::JOYSTICK_CENTER;
    // The curve works on raw units from the centre: 800 gives 300 * 1 = 300, and -800 gives -300.
    // It takes the magnitude first, because a negative base with a fractional exponent is not a
    // number, and puts the sign back afterwards.
    if (joywwhack2.value != 0 && joy_axismap[axis] == DRIVES_TURN)
        value = std::copysign(std::min(300 * std::pow(std::fabs(value) * 0.00125, 1.3), 14000.0), value);
    return static_cast<float>(value / os::JOYSTICK_CENTER);
}

float SpeedFactor()
{
    return in_speed.Held() ? cl_movespeedkey.value : 1;
}

// How far a full deflection turns the view in this frame.
float Degrees(bool relative, const Cvar& degrees_a_second)
{
    // A relative axis reports a distance, so the frame time must not scale it. Any other axis sets
    // a speed: at 140 degrees a second, a frame of 0.01 seconds turns the view by 1.4 degrees.
    return SpeedFactor() * (relative ? RELATIVE_DEGREES : degrees_a_second.value * static_cast<float>(host_frametime));
}

void Look(float value, bool relative)
{
    cl.viewangles[PITCH] += pitch.Of(value) * Degrees(relative, cl_pitchspeed);
    // With lookspring on, an axis resting in its dead zone leaves the pitch drift running.
    if (pitch.Exceeded(value) || lookspring.value == 0)
        V_StopPitchDrift();
}

void ApplyAxis(UserCmd& cmd, int axis, float value)
{
    const bool relative = joy_axisrelative[axis];
    switch (joy_axismap[axis]) {
    case DRIVES_FORWARD:
        // With the fixed map, the stick follows the mouse's ways.
        if (joyadvanced.value == 0 && IN_IsLooking())
            Look(m_pitch.value < 0 ? -value : value, false);
        else
            cmd.forwardmove += forward.Of(value) * cl_forwardspeed.value * SpeedFactor();
        break;
    // Unlike DRIVES_FORWARD, this kind never falls back to walking: when the player is not
    // looking, the axis does nothing.
    case DRIVES_LOOK:
        if (IN_IsLooking())
            Look(value, relative);
        break;
    case DRIVES_SIDE: cmd.sidemove += side.Of(value) * cl_sidespeed.value * SpeedFactor(); break;
    case DRIVES_TURN:
        // A sidestep takes its dead zone and factor from side, not from yaw.
        if (IN_IsStrafing())
            cmd.sidemove -= side.Of(value) * cl_sidespeed.value * SpeedFactor();
        else
            cl.viewangles[YAW] += yaw.Of(value) * Degrees(relative, cl_yawspeed);
        break;
    case DRIVES_FLY: cmd.upmove += fly.Of(value) * cl_upspeed.value * SpeedFactor(); break;
    default: break;
    }
}

} // namespace

void IN_InitJoystickAxes()
{
    for (Cvar* variable : {&joyname, &joyadvanced, &joywwhack1, &joywwhack2})
        Cvar_RegisterVariable(*variable);
    for (Cvar& variable : joyadvaxis)
        Cvar_RegisterVariable(variable);
    for (Response* response : {&forward, &side, &fly, &pitch, &yaw}) {
        Cvar_RegisterVariable(response->threshold);
        Cvar_RegisterVariable(response->sensitivity);
    }
    Cmd_AddCommand("joyadvancedupdate", IN_JoyAdvancedUpdate_f);
}

void IN_JoyAdvancedUpdate_f()
{
    // The fixed map ignores the joyadvaxis variables and clears every relative flag, so nothing is
    // left over from an advanced map.
    if (joyadvanced.value == 0) {
        std::fill(std::begin(joy_axismap), std::end(joy_axismap), DRIVES_NOTHING);
        std::fill(std::begin(joy_axisrelative), std::end(joy_axisrelative), false);
        joy_axismap[AXIS_X] = DRIVES_TURN;
        joy_axismap[AXIS_Y] = DRIVES_FORWARD;
        return;
    }

    if (std::strcmp(joyname.string, "joystick") != 0)
        Con_Printf("\n%s configured\n\n", joyname.string);
    for (int axis = 0; axis < os::JOYSTICK_AXES; ++axis) {
        // The value 20 is 0x14: kind 4, DRIVES_TURN, with the relative flag set.
        const int mapping = FloatToInt(joyadvaxis[axis].value);
        joy_axismap[axis] = mapping & KIND_MASK;
        joy_axisrelative[axis] = mapping & RELATIVE_AXIS;
    }
}

void IN_ApplyJoystickAxes(UserCmd& cmd, const int (&positions)[os::JOYSTICK_AXES])
{
    for (int axis = 0; axis < os::JOYSTICK_AXES; ++axis)
        ApplyAxis(cmd, axis, IN_JoyAxisValue(axis, positions[axis]));
    // Clamped once, after all axes, since more than one of them may have added to the pitch.
    CL_ClampPitch();
}
