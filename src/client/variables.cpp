/*
 * Defines the client's console variables with their default texts and registers them. Code
 * elsewhere reads their values directly, as relink.cpp does with cl_nolerp and cl_bobbing. Two
 * further functions tie fov to default_fov: one substitutes the player's default for the standard
 * value, the other resets a default outside the accepted range.
 */
#include "client/variables.h"

#include "foundation/console.h"
#include "ui/screen.h"

#include <initializer_list>

// Defaults are given as text, even for numbers; code that calculates reads the value member
// instead.
Cvar cl_name{.name = "_cl_name", .string = "player", .archive = true};
Cvar cl_color{.name = "_cl_color", .string = "0", .archive = true};
Cvar cl_upspeed{.name = "cl_upspeed", .string = "200", .archive = true};
Cvar cl_forwardspeed{.name = "cl_forwardspeed", .string = "400", .archive = true};
Cvar cl_backspeed{.name = "cl_backspeed", .string = "400", .archive = true};
Cvar cl_sidespeed{.name = "cl_sidespeed", .string = "350", .archive = true};
// The short form fills name and string by position, so these must remain the first two members of
// Cvar. It leaves archive at its own default.
Cvar cl_movespeedkey{"cl_movespeedkey", "2.0"};
Cvar cl_yawspeed{"cl_yawspeed", "140"};
Cvar cl_pitchspeed{"cl_pitchspeed", "150"};
Cvar cl_anglespeedkey{"cl_anglespeedkey", "1.5"};
Cvar cl_shownet{"cl_shownet", "0"};
// When nonzero, CL_LerpPoint sets the clocks to the newest message and returns 1, so entities jump
// from one message to the next.
Cvar cl_nolerp{"cl_nolerp", "0"};
Cvar lookspring{.name = "lookspring", .string = "0", .archive = true};
Cvar lookstrafe{.name = "lookstrafe", .string = "0", .archive = true};
Cvar sensitivity{.name = "sensitivity", .string = "3", .archive = true};
Cvar freelook{.name = "freelook", .string = "1", .archive = true};
Cvar m_pitch{.name = "m_pitch", .string = "0.022", .archive = true};
Cvar m_yaw{.name = "m_yaw", .string = "0.022", .archive = true};
Cvar m_forward{.name = "m_forward", .string = "1", .archive = true};
Cvar m_side{.name = "m_side", .string = "0.8", .archive = true};
Cvar cl_gameplayhack_monster_lerp{"cl_gameplayhack_monster_lerp", "1"};
Cvar cl_demorewind{"cl_demorewind", "0"};
Cvar cl_demospeed{"cl_demospeed", "1"};
// When nonzero, SpinItem raises rotating models by 0 to 10 units as they turn.
Cvar cl_bobbing{"cl_bobbing", "0"};
Cvar hv_needrl{.name = "hv_needrl", .string = "I need RL", .archive = true};
Cvar hv_haverl{.name = "hv_haverl", .string = "I have RL", .archive = true};
Cvar hv_needrox{.name = "hv_needrox", .string = "I need rockets", .archive = true};
Cvar hv_quad{.name = "hv_quad", .string = "quad", .archive = true};
Cvar hv_pent{.name = "hv_pent", .string = "pent", .archive = true};
Cvar hv_ring{.name = "hv_ring", .string = "eyes", .archive = true};
Cvar hv_weapons{.name = "hv_weapons", .string = "SSG:NG:SNG:GL:RL:LG", .archive = true};
Cvar hv_noweapons{.name = "hv_noweapons", .string = "no weapons", .archive = true};
Cvar hv_moveup{.name = "hv_moveup", .string = "0", .archive = true};
// Lets LerpView blend turns that the server makes in quick succession. Demo playback is blended
// whatever this says.
Cvar hv_smoothcam{.name = "hv_smoothcam", .string = "1", .archive = true};
Cvar cl_web_download{.name = "cl_web_download", .string = "1", .archive = true};
Cvar cl_web_download_url{.name = "cl_web_download_url", .string = "", .archive = true};

void CL_RegisterVariables()
{
    // The list holds pointers because an initializer list of Cvar would register copies. A
    // variable added above needs an entry here as well.
    for (Cvar* variable : {&cl_name,          &cl_color,        &cl_upspeed,
                           &cl_forwardspeed,  &cl_backspeed,    &cl_sidespeed,
                           &cl_movespeedkey,  &cl_yawspeed,     &cl_pitchspeed,
                           &cl_anglespeedkey, &cl_shownet,      &cl_nolerp,
                           &lookspring,       &lookstrafe,      &sensitivity,
                           &freelook,         &m_pitch,         &m_yaw,
                           &m_forward,        &m_side,          &cl_gameplayhack_monster_lerp,
                           &cl_demorewind,    &cl_demospeed,    &cl_bobbing,
                           &hv_needrl,        &hv_haverl,       &hv_needrox,
                           &hv_quad,          &hv_pent,         &hv_ring,
                           &hv_weapons,       &hv_noweapons,    &hv_moveup,
                           &hv_smoothcam,     &cl_web_download, &cl_web_download_url})
        Cvar_RegisterVariable(*variable);
}

// Game logic resets the field of view to 90; the player's own default takes its place.
void CL_Fov_f()
{
    constexpr float STANDARD_FOV = 90;
    // With default_fov at 110, a fov of 90 becomes 110, while a fov of 100 is left alone. A
    // default of 0 means no preference. After the change fov is no longer 90, so running this
    // again does nothing. The range of default_fov is not checked here; that is left to
    // CL_DefaultFov_f.
    if (fov.value != STANDARD_FOV || default_fov.value == 0 || default_fov.value == STANDARD_FOV)
        return;
    Cvar_SetValue(fov, default_fov.value);
    Con_Printf("fov set to default_fov %s\n", default_fov.string);
}

void CL_DefaultFov_f()
{
    // Both limits are accepted: 10 and 140 stay, 9 and 141 become 0. Zero has to pass too, as it
    // is the value set below.
    if (default_fov.value == 0 || (default_fov.value >= 10 && default_fov.value <= 140))
        return;
    // Printed before the reset, while the string still holds the rejected text.
    Con_Printf("Default fov %s is out-of-range; set to 0\n", default_fov.string);
    Cvar_Set(default_fov, "0");
}
