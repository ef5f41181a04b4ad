/*
 * Turns key commands into button states, and button states into view angles, movement and action
 * bits. The press and release commands record keys and edges in a KeyButton. CL_BaseMove first
 * turns the view, then fills the movement, reading most buttons through CL_KeyState, while
 * CL_TakeButtons and CL_TakeImpulse collect the actions. Reading a button with CL_KeyState forgets
 * its edges, so a second read in the same frame would give a different fraction.
 */
#include "client/input.h"

#include "client/client.h"
#include "client/variables.h"
#include "client/view.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/host.h"
#include "server/server.h"

#include <algorithm>
#include <utility>

KeyButton in_mlook;
KeyButton in_speed;
KeyButton in_strafe;
KeyButton in_attack;

namespace {

constexpr int TYPED_KEY = -1;
constexpr float MAX_ROLL = 50;

KeyButton in_klook, in_moveup, in_movedown, in_left, in_right, in_forward, in_back, in_lookup, in_lookdown;
KeyButton in_moveleft, in_moveright, in_use, in_jump;
// Waits here until CL_TakeImpulse collects it; a newer impulse replaces one still waiting.
int in_impulse;

// Only configuration scripts and servers set it; the limit follows hv_fullpitch.
Cvar cl_fullpitch{"cl_fullpitch", "0"};

// A binding passes its key's number as the first argument.
int CommandKey()
{
    return Cmd_Argv(1)[0] ? COM_ParseInt(Cmd_Argv(1)) : TYPED_KEY;
}

// Searching for key 0 finds a free slot. The result is null when the key is not there.
int* FindKey(KeyButton& button, int key)
{
    int* entry = std::ranges::find(button.down, key);
    return entry != std::end(button.down) ? entry : nullptr;
}

void ReleaseAllKeys(KeyButton& button)
{
    // Dropping WENT_DOWN as well discards a press not yet read, so CL_KeyState gives 0 next.
    button = {.down = {}, .state = KeyButton::WENT_UP};
}

void CL_KeyDown(KeyButton& button)
{
    const int key = CommandKey();
    // A repeated press of a key already recorded must not take the second slot.
    if (FindKey(button, key))
        return;
    int* entry = FindKey(button, 0);
    if (!entry) {
        Con_Printf("Three keys down for a button!\n");
        return;
    }
    *entry = key;
    // A second key on a held button is recorded, but makes no new press.
    if (!button.Held())
        button.state |= KeyButton::HELD | KeyButton::WENT_DOWN;
}

void CL_KeyUp(KeyButton& button)
{
    // Typed by hand, it frees a button that is stuck.
    if (!Cmd_Argv(1)[0]) {
        ReleaseAllKeys(button);
        return;
    }
    int* entry = FindKey(button, CommandKey());
    // A release whose press was not recorded here changes nothing.
    if (!entry)
        return;
    *entry = 0;
    // The button goes up only when neither slot holds a key. WENT_DOWN stays set, so a tap shorter
    // than a frame still counts.
    if (button.down[0] == 0 && button.down[1] == 0 && button.Held())
        button.state = (button.state & ~KeyButton::HELD) | KeyButton::WENT_UP;
}

void CL_MLookUp_f()
{
    CL_KeyUp(in_mlook);
    if (!freelook.value && lookspring.value)
        V_StartPitchDrift();
}

// With hv_moveup the jump key swims upwards.
void CL_JumpDown_f()
{
    const bool swimming = hv_moveup.value && cl.stats[STAT_HEALTH] > 0 && cl.inwater;
    CL_KeyDown(swimming ? in_moveup : in_jump);
}

// The player may leave the water or die between press and release, so the release looks for the
// key in in_moveup instead of testing the water again.
void CL_JumpUp_f()
{
    const int key = CommandKey();
    const bool swam = hv_moveup.value && FindKey(in_moveup, key);
    if (swam)
        CL_KeyUp(in_moveup);
    else if (hv_moveup.value && key != TYPED_KEY)
        ReleaseAllKeys(in_moveup);

    // Typed by hand or run by an alias, it frees the jump button wherever the press went.
    if (!swam || key == TYPED_KEY)
        CL_KeyUp(in_jump);
}

bool CanFire(int weapon)
{
    // Weapon 1 needs nothing; the item bits begin with weapon 2.
    constexpr Stat AMMUNITION[] = {STAT_SHELLS,  STAT_SHELLS,  STAT_NAILS, STAT_NAILS,
                                   STAT_ROCKETS, STAT_ROCKETS, STAT_CELLS};
    // The table covers weapons 2 to 8; outside it, only weapon 1 can fire.
    if (weapon < 2 || weapon - 2 >= std::ssize(AMMUNITION))
        return weapon == 1;
    // Weapon 4 gives index 2: it needs the bit two places above IT_SHOTGUN, and nails.
    return (cl.items & (IT_SHOTGUN << (weapon - 2))) && cl.stats[AMMUNITION[weapon - 2]] != 0;
}

void CL_Bestweapon_f()
{
    // The arguments are in order of preference. If none can fire, a waiting impulse is left as it
    // is.
    for (int argument = 1; argument < Cmd_Argc(); argument++) {
        const int weapon = COM_ParseInt(Cmd_Argv(argument));
        if (CanFire(weapon)) {
            in_impulse = weapon;
            return;
        }
    }
}

// The button is a template argument, so the lambdas need no capture.
template <KeyButton& button>
void AddButton(const char* press, const char* release)
{
    Cmd_AddCommand(press, [] { CL_KeyDown(button); });
    Cmd_AddCommand(release, [] { CL_KeyUp(button); });
}

// -1..1
float Axis(KeyButton& positive, KeyButton& negative)
{
    return CL_KeyState(positive) - CL_KeyState(negative);
}

void CL_AdjustAngles()
{
    // With a frame of 0.02 seconds and a yaw speed of 140, a key held throughout turns the view
    // 2.8 degrees, and one pressed during the frame 1.4.
    const float speed = float(host_frametime) * (in_speed.Held() ? cl_anglespeedkey.value : 1);

    // While strafing, the turn buttons are left unread here, so that CL_BaseMove can read them as
    // sideways movement.
    if (!in_strafe.Held())
        cl.viewangles[YAW] = WrapAngle(cl.viewangles[YAW] + speed * cl_yawspeed.value * Axis(in_left, in_right));

    // Kept in variables because they are needed twice and reading them clears their edges.
    const float up = CL_KeyState(in_lookup);
    const float down = CL_KeyState(in_lookdown);
    // Positive pitch looks down. With in_klook held, forward and back tilt the view, and
    // CL_BaseMove then leaves them out of the movement.
    const float tilt = down - up + (in_klook.Held() ? Axis(in_back, in_forward) : 0);
    cl.viewangles[PITCH] += speed * cl_pitchspeed.value * tilt;
    if (in_klook.Held() || up != 0 || down != 0)
        V_StopPitchDrift();

    CL_ClampPitch();
    cl.viewangles[ROLL] = std::clamp(cl.viewangles[ROLL], -MAX_ROLL, MAX_ROLL);
}

bool TakePress(KeyButton& button)
{
    // A tap that ended before this call still counts. HELD is left set, so a held button is
    // reported again in the next message.
    const bool pressed = button.HeldOrTapped();
    button.state &= ~KeyButton::WENT_DOWN;
    return pressed;
}

} // namespace

void CL_InitInput()
{
    AddButton<in_klook>("+klook", "-klook");
    AddButton<in_moveup>("+moveup", "-moveup");
    AddButton<in_movedown>("+movedown", "-movedown");
    AddButton<in_left>("+left", "-left");
    AddButton<in_right>("+right", "-right");
    AddButton<in_forward>("+forward", "-forward");
    AddButton<in_back>("+back", "-back");
    AddButton<in_lookup>("+lookup", "-lookup");
    AddButton<in_lookdown>("+lookdown", "-lookdown");
    AddButton<in_moveleft>("+moveleft", "-moveleft");
    AddButton<in_moveright>("+moveright", "-moveright");
    AddButton<in_speed>("+speed", "-speed");
    AddButton<in_strafe>("+strafe", "-strafe");
    AddButton<in_attack>("+attack", "-attack");
    AddButton<in_use>("+use", "-use");
    Cmd_AddCommand("+mlook", [] { CL_KeyDown(in_mlook); });
    Cmd_AddCommand("-mlook", CL_MLookUp_f);
    Cmd_AddCommand("+jump", CL_JumpDown_f);
    Cmd_AddCommand("-jump", CL_JumpUp_f);
    Cmd_AddCommand("impulse", [] { in_impulse = COM_ParseInt(Cmd_Argv(1)); });
    Cmd_AddCommand("bestweapon", CL_Bestweapon_f);
    Cvar_RegisterVariable(cl_fullpitch);
}

float CL_KeyState(KeyButton& button)
{
    const bool held = button.Held();
    const bool went_down = button.state & KeyButton::WENT_DOWN;
    const bool went_up = button.state & KeyButton::WENT_UP;
    // Clears both edges but keeps HELD; the three values above must be copied first.
    button.state &= KeyButton::HELD;

    // With both edges, a button held now was let go for part of the frame, and one not held was
    // only tapped. States 7 and 6 thus give 0.75 and 0.25.
    if (went_down && went_up)
        return held ? 0.75f : 0.25f;
    if (went_up || !held)
        return 0;
    return went_down ? 0.5f : 1;
}

void CL_ClampPitch()
{
    float& pitch = cl.viewangles[PITCH];
    // std::clamp would pass NaN through, since comparisons with it are false.
    if (std::isnan(pitch))
        pitch = 0;
    pitch = hv_fullpitch.value ? std::clamp(pitch, -90.0f, 90.0f) : std::clamp(pitch, -70.0f, 80.0f);
}

void CL_BaseMove(UserCmd& cmd)
{
    CL_AdjustAngles();

    cmd = {};
    // A strafing turn key adds to a sidestep key, so both held to the right give twice
    // cl_sidespeed.
    const float sideways = Axis(in_moveright, in_moveleft) + (in_strafe.Held() ? Axis(in_right, in_left) : 0);
    cmd.sidemove = cl_sidespeed.value * sideways;
    cmd.upmove = cl_upspeed.value * Axis(in_moveup, in_movedown);
    if (!in_klook.Held())
        cmd.forwardmove = cl_forwardspeed.value * CL_KeyState(in_forward) - cl_backspeed.value * CL_KeyState(in_back);

    if (in_speed.Held()) {
        cmd.forwardmove *= cl_movespeedkey.value;
        cmd.sidemove *= cl_movespeedkey.value;
        cmd.upmove *= cl_movespeedkey.value;
    }
}

int CL_TakeButtons()
{
    return (TakePress(in_attack) ? BUTTON_ATTACK : 0) | (TakePress(in_jump) ? BUTTON_JUMP : 0);
}

int CL_TakeImpulse()
{
    // Zero means that no impulse is waiting.
    return std::exchange(in_impulse, 0);
}
