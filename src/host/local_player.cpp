/*
 * Each function passes one question or request on to the client, view or screen code, so its
 * callers need none of those headers.
 */
#include "host/local_player.h"

#include "client/client.h"
#include "client/view.h"
#include "foundation/system.h"
#include "ui/keys.h"
#include "ui/screen.h"

bool Host_KeysGoToGame()
{
    return key_dest == KEYDEST_GAME;
}

bool Host_ClientIsConnected()
{
    return cls.state == CLIENT_CONNECTED;
}

void Host_RefreshScreen()
{
    if (!sys_dedicated)
        SCR_UpdateScreen();
}

void Host_ClearCenterPrint()
{
    scr_centertime_off = 0;
}

float Host_StrafeRoll(const Vector3& angles, const Vector3& velocity)
{
    return V_CalcRoll(angles, velocity);
}
