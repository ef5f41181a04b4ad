#include "platform/video.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/system.h"
#include "os/gl_context.h"
#include "os/message_box.h"
#include "platform/gamma.h"
#include "platform/gl.h"
#include "platform/mouse.h"
#include "platform/palette.h"
#include "platform/video_modes.h"
#include "platform/video_restart.h"
#include "platform/video_settings.h"
#include "platform/video_window.h"
#include "platform/vsync.h"
#include "server/server.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"
#include "ui/menu/video.h"
#include "ui/screen.h"

#include <utility>

VidDef vid;
ModeState vid_modestate = MODE_UNSET;
bool vid_initialized;
bool vid_contextready;

Cvar vid_fullscreen{.name = "vid_fullscreen", .string = "1", .archive = true};
Cvar vid_width{.name = "vid_width", .string = "640", .archive = true};
Cvar vid_height{.name = "vid_height", .string = "480", .archive = true};
Cvar vid_bpp{.name = "vid_bpp", .string = "32", .archive = true};
Cvar vid_refreshrate{.name = "vid_refreshrate", .string = "60", .archive = true};
Cvar _windowed_mouse{.name = "_windowed_mouse", .string = "1", .archive = true};
Cvar gl_clear{"gl_clear", "0"};
Cvar gl_ztrick{"gl_ztrick", "0"};

namespace {

bool vid_mousetracking; // the frames look after the grab

void Register()
{
    for (Cvar* variable : {&vid_fullscreen, &vid_width, &vid_height, &vid_bpp, &vid_refreshrate, &_windowed_mouse,
                           &gl_clear, &gl_ztrick, &vid_hwgammacontrol})
        Cvar_RegisterVariable(*variable);
    Cvar_RegisterVariable(vid_consize, VID_Consize_f);

    Cmd_AddCommand("vid_unlock", VID_Unlock_f);
    Cmd_AddCommand("vid_restart", VID_Restart);
    Cmd_AddCommand("vid_force_restart", VID_ForceRestart_f);
    Cmd_AddCommand("vid_test", VID_Test_f);
    Cmd_AddCommand("gl_info", GL_Info_f);
}

void VID_UpdateDesktopProperties()
{
    if (!os::OpenDisplay())
        Sys_Error("Couldn't open a display: %s", os::DisplayError());

    const std::optional<VidMode> desktop = os::DesktopMode();
    if (!desktop)
        Sys_Error("VID_UpdateDesktopProperties: EnumDisplaySettings failed\n");
    vid_desktop = *desktop;
}

// A failure is not the end yet: opening the window is what tells.
void VID_SetupPixelFormat()
{
    if (!os::ChoosePixelFormat())
        os::ShowErrorBox("Error", "ChoosePixelFormat failed");
}

void CreateContext()
{
    if (!os::CreateContext())
        Sys_Error("Could not initialize GL (wglCreateContext failed).\n\n"
                  "Make sure you are in 65535 color mode, and try running -window.");
    if (os::AttachContext() != 0)
        Sys_Error("VID_Init: wglMakeCurrent failed");
}

void InstallMenu()
{
    vid_menu_open = VID_Menu_f;
    vid_menu_draw = VID_MenuDraw;
    vid_menu_key = VID_MenuKey;
    VID_MenuInitResolutions();
}

// Behind the console and the chat line, a game on another machine goes on, and so does looking around; behind the
// menu it does not.
bool RemoteGameGoesOn()
{
    return cls.state == CLIENT_CONNECTED && !sv.active && !cls.demoplayback && key_dest != KEYDEST_MENU;
}

// Activation, a mode set and an input restart take the mouse first. Behind the console or the chat line of a game
// on another machine, a fullscreen game keeps a grab that it has, but makes none. A window gives the pointer back
// whenever the game does not have the keys, even where there was no mouse to grab: the attempt has hidden it.
void VID_UpdateMouseGrab()
{
    if (!VID_IsFullscreen() && _windowed_mouse.value == 0) {
        // Once, as the variable is cleared; after that the mouse is left as it is.
        if (std::exchange(vid_mousetracking, false))
            IN_DeactivateMouseAndShowCursor();
        return;
    }

    vid_mousetracking = true;
    if (key_dest == KEYDEST_GAME) {
        if (!in_mouseactive && vid_appactive)
            IN_ActivateMouseAndHideCursor();
    } else if (!VID_IsFullscreen() || (in_mouseactive && !RemoteGameGoesOn())) {
        IN_DeactivateMouseAndShowCursor();
    }
}

} // namespace

void VID_Init(uint8_t* palette)
{
    Register();
    VID_UpdateDesktopProperties();
    VID_ReadStartupSettings();
    VID_InitModeList(VID_WantedMode(), os::ListDisplayModes());

    VID_ApplyPaletteGamma(palette);
    VID_SetPalette(palette);

    VID_SetupPixelFormat();
    VID_SetMode(vid_fullscreen.value != 0 || vid_depthlocked ? STARTUP_FULLSCREEN_MODE : WINDOWED_MODE);
    vid_initialized = true;
    VID_SyncCvars();
    VID_Gamma_Init();

    CreateContext();
    GL_Init();
    VID_InitVsync();
    vid_contextready = true;

    InstallMenu();
}

void VID_Shutdown()
{
    if (!os::IsDisplayOpen())
        return;

    // What is printed from here on must not be drawn.
    scr_skipupdate = true;
    VID_CloseWindow();
    os::DeleteContext();
    os::CloseDisplay();
}

void VID_BeginRendering(int& x, int& y, int& width, int& height)
{
    x = y = 0;
    width = VID_Mode(vid_modenum).width;
    height = VID_Mode(vid_modenum).height;
}

void VID_EndRendering()
{
    VID_Gamma_Update();
    if (!scr_skipupdate)
        VID_SwapBuffers();
    VID_UpdateMouseGrab();
}

void VID_ReleaseMouse()
{
    IN_DeactivateMouseAndShowCursor();
}

void VID_SyncCvars()
{
    if (vid_initialized)
        VID_SetModeCvars(VID_Mode(vid_modenum), VID_IsFullscreen());
}

bool VID_IsFullscreen()
{
    return vid_modestate == MODE_FULLSCREEN;
}
