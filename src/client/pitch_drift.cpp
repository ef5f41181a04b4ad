/*
 * Turns the view's pitch towards cl.idealpitch at a growing speed. While cl.nodrift is set,
 * V_DriftPitch only waits for the player to run; once V_StartPitchDrift clears it, each frame
 * moves the pitch until it arrives.
 */
#include "client/pitch_drift.h"

#include "client/client.h"
#include "client/variables.h"
#include "foundation/command.h"
#include "host/cheats.h"
#include "host/host.h"

namespace {

Cvar v_centermove{"v_centermove", "0.15"};
Cvar v_centerspeed{"v_centerspeed", "500"};

// Running straight ahead for a moment starts the drift again.
void WaitForRunning(float frametime)
{
    const bool running = std::abs(cl.cmd.forwardmove) >= cl_forwardspeed.value;
    // One slower frame starts the count again from 0.
    cl.driftmove = running ? cl.driftmove + frametime : 0;
    if (cl.driftmove > v_centermove.value)
        V_StartPitchDrift();
}

void Drift(float frametime)
{
    const float delta = cl.idealpitch - cl.viewangles[PITCH];
    const float move = frametime * cl.pitchvel;
    // The last step lands exactly on the target: with 3 degrees left and a move of 4, it does not
    // overshoot.
    if (delta == 0 || move > std::abs(delta)) {
        cl.viewangles[PITCH] = cl.idealpitch;
        cl.pitchvel = 0;
        return;
    }
    cl.viewangles[PITCH] += delta > 0 ? move : -move;
    cl.pitchvel += frametime * v_centerspeed.value;
}

} // namespace

void V_InitPitchDrift()
{
    Cmd_AddCommand("centerview", V_StartPitchDrift);
    Cvar_RegisterVariable(v_centermove);
    Cvar_RegisterVariable(v_centerspeed);
}

void V_DriftPitch()
{
    if (host_noclipping || !cl.onground || cls.demoplayback)
        cl.driftmove = cl.pitchvel = 0;
    else if (cl.nodrift)
        WaitForRunning(float(host_frametime));
    else
        Drift(float(host_frametime));
}

void V_StartPitchDrift()
{
    // The player is steering the pitch in this very frame.
    if (cl.laststop == cl.time)
        return;
    // A drift already under way keeps the speed it has gained.
    if (cl.nodrift || cl.pitchvel == 0) {
        cl.pitchvel = v_centerspeed.value;
        cl.nodrift = false;
        cl.driftmove = 0;
    }
}

void V_StopPitchDrift()
{
    // Makes V_StartPitchDrift do nothing for as long as cl.time stays the same.
    cl.laststop = cl.time;
    cl.nodrift = true;
    cl.pitchvel = 0;
}
