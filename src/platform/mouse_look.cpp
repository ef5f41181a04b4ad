/*
 * Applies a frame's mouse motion to the view or to the move. IN_MouseMove blends the motion with
 * the previous frame's and scales it, then each direction picks its target from the look and
 * strafe state, which the joystick axes consult too.
 */
#include "platform/mouse_look.h"

#include "client/client.h"
#include "client/input.h"
#include "client/variables.h"
#include "client/view.h"
#include "host/cheats.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

Cvar m_filter{"m_filter", "0"};
Cvar m_accel{"m_accel", "0"};

os::Point old_mouse;

// At most, the mean of this frame's motion and the last's.
double Filter(int now, int before)
{
    // With m_filter at 1, motions of 10 now and 4 before give 7; at 0.5 they give 8.5. Larger
    // values act as 1, negative ones as 0.
    const double weight = m_filter.value > 0 ? std::min(m_filter.value, 1.0f) * 0.5 : 0;
    return now * (1 - weight) + before * weight;
}

void MoveHorizontally(UserCmd& cmd, double amount)
{
    if (IN_IsStrafing())
        cmd.sidemove += static_cast<float>(m_side.value * amount);
    else
        cl.viewangles[YAW] -= static_cast<float>(m_yaw.value * amount);
}

void MoveVertically(UserCmd& cmd, double amount)
{
    // Asks for the strafe key itself, not IN_IsStrafing: with lookstrafe on, the mouse sidesteps
    // horizontally but still looks vertically.
    if (IN_IsLooking() && !in_strafe.Held()) {
        cl.viewangles[PITCH] += static_cast<float>(m_pitch.value * amount);
        CL_ClampPitch();
    } else {
        float& move = in_strafe.Held() && host_noclipping ? cmd.upmove : cmd.forwardmove;
        move -= static_cast<float>(m_forward.value * amount);
    }
}

} // namespace

void IN_InitMouseLook()
{
    Cvar_RegisterVariable(m_filter);
    Cvar_RegisterVariable(m_accel);
}

void IN_MouseMove(UserCmd& cmd, os::Point motion)
{
    const os::Point before = std::exchange(old_mouse, motion);
    // Acceleration grows with the unfiltered distance: sensitivity 3, m_accel 0.1 and a motion of
    // (3, 4) give 3 + 0.1 * 5 = 3.5.
    const double scale = sensitivity.value + m_accel.value * std::hypot(motion.x, motion.y);
    const double mouse_x = Filter(motion.x, before.x) * scale;
    const double mouse_y = Filter(motion.y, before.y) * scale;

    MoveHorizontally(cmd, mouse_x);
    if (IN_IsLooking())
        V_StopPitchDrift();
    MoveVertically(cmd, mouse_y);
}

bool IN_IsLooking()
{
    return freelook.value != 0 || in_mlook.Held();
}

bool IN_IsStrafing()
{
    return in_strafe.Held() || (lookstrafe.value != 0 && IN_IsLooking());
}
