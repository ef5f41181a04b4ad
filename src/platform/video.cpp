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

bool GameWantsMouse()
{
    if (!vid_appactive)
        return false;
    if (!VID_IsFullscreen())
        return _windowed_mouse.value != 0 && key_dest == KEYDEST_GAME;
    if (key_dest == KEYDEST_GAME)
        return true;

    // A game on another machine goes on behind the console and the chat line, and so does looking around.
    const bool remote_game = cls.state == CLIENT_CONNECTED && !sv.active && !cls.demoplayback;
    return in_mouseactive && remote_game && key_dest != KEYDEST_MENU;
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

void VID_UpdateMouseGrab()
{
    if (GameWantsMouse())
        IN_ActivateMouseAndHideCursor();
    else
        VID_ReleaseMouse();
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
