/*
 * Starts and stops the mouse and the joystick, and adds their motion to a frame's move. The first
 * IN_Init also registers the cvars and commands. A change of m_directinput comes to
 * IN_DirectInput_f, which restarts the devices when the wanted mouse is not the one in use.
 */
#include "platform/input.h"

#include "client/client.h"
#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "platform/joystick.h"
#include "platform/mouse.h"
#include "platform/mouse_look.h"
#include "platform/system_keys.h"
#include "platform/video.h"
#include "ui/keys.h"

Cvar m_directinput{.name = "m_directinput", .string = "0", .archive = true};
Cvar m_forcewheel{"m_forcewheel", "0"};
Cvar cl_keypad{.name = "cl_keypad", .string = "0", .archive = true};
Cvar in_keymap{.name = "in_keymap", .string = "1", .archive = true};
Cvar joystick{.name = "joystick", .string = "0", .archive = true};

bool in_initialized;
bool in_dinput_forced;

namespace {

bool in_dinput_reentry; // m_directinput is being set from here, not by the user

void ForceDirectInput()
{
    // Setting the cvar calls IN_DirectInput_f, which returns at once while this is true. Otherwise
    // it could restart the input from within Register, before in_initialized is set.
    in_dinput_reentry = true;
    Cvar_Set(m_directinput, "1");
    in_dinput_reentry = false;
}

void IN_Restart()
{
    IN_Shutdown();
    IN_Init();
    // Neither a window in the background nor one that leaves the pointer to the desktop takes it: no frame would give
    // it back. Activation takes it when it is due.
    if (vid_appactive && (VID_IsFullscreen() || _windowed_mouse.value != 0))
        IN_ActivateMouseAndHideCursor();
}

void IN_DirectInput_f()
{
    if (in_dinput_reentry)
        return;

    const bool wanted = m_directinput.value != 0;
    // A forced mouse puts the cvar back to 1. In other cases only a real difference restarts:
    // going from 1 to 2 while the buffered mouse runs does nothing.
    if (in_dinput_forced && !wanted)
        ForceDirectInput();
    else if (wanted != in_dinput)
        IN_Restart();
}

void IN_ForceCenterView_f()
{
    cl.viewangles[PITCH] = 0;
}

void IN_DirectInputStatus_f()
{
    Con_PrintfNoUpdate("DirectInput Acquired = %s", IN_DirectInputAcquired() ? "true" : "false");
}

void Register()
{
    IN_InitMouseLook();
    Cvar_RegisterVariable(m_forcewheel);
    Cvar_RegisterVariable(m_directinput, IN_DirectInput_f);
    Cvar_RegisterVariable(cl_keypad);
    Cvar_RegisterVariable(in_keymap, Key_Keymap_f);
    Cvar_RegisterVariable(joystick);
    Cmd_AddCommand("force_centerview", IN_ForceCenterView_f);
    Cmd_AddCommand("dinput_status", IN_DirectInputStatus_f);

    in_dinput_forced = COM_CheckParm("-dinput") || COM_CheckParm("-m_smooth");
    // Needs m_directinput to be registered already.
    if (in_dinput_forced)
        ForceDirectInput();
}

} // namespace

void IN_Init()
{
    if (!in_initialized)
        Register();

    IN_StartupMouse();
    IN_StartupJoystick();
    // In the background, the system keys stay with the desktop.
    if (vid_appactive)
        IN_DisableSystemKeys();
    in_initialized = true;
}

// Leaves in_initialized set, so the next IN_Init restarts the devices without registering anything
// twice.
void IN_Shutdown()
{
    IN_ShutdownMouse();
    IN_ShutdownJoystick();
}

void IN_Move(UserCmd& cmd)
{
    if (!vid_appactive || vid_minimized)
        return;
    // The joystick below does not depend on this, and moves the player even while the mouse is
    // released.
    if (in_mouseactive)
        IN_MouseMove(cmd, IN_ReadMouse());
    IN_JoyMove(cmd);
}
