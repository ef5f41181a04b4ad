/*
 * Fills the callback tables of the variables, the file loading and the console with functions that
 * reach the server, the client, the sound and the screen. Host_Init installs them before it starts
 * the modules, so that what these print or set on the way already finds the hooks in place.
 */
#include "host/hooks.h"

#include "client/client.h"
#include "client/match_clock.h"
#include "client/move.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/host.h"
#include "models/draw.h"
#include "net/rcon.h"
#include "server/server.h"
#include "sound/sound.h"
#include "sys/services.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace {

void AnnounceToPlayers(const Cvar& variable)
{
    if (sv.active)
        Host_BroadcastPrintf("\"%s\" changed to \"%s\"\n", variable.name, variable.string);
}

// Artificial lag is limited, and never a secret from the other players.
void LimitAndAnnounceLag()
{
    constexpr int MAX_LAG = 400;
    constexpr int BAR_LEFT = 157;
    constexpr int BAR_RIGHT = 159;

    // Written as a negation so that a NaN, which fails every comparison, also becomes 0. A value
    // of 500 becomes 400. Zero is announced only while the menu does not have the keys.
    if (!(hv_lag.value >= 0))
        Cvar_SetValue(hv_lag, 0);
    else if (hv_lag.value > MAX_LAG)
        Cvar_SetValue(hv_lag, MAX_LAG);
    else if (hv_lag.value != 0 || key_dest != KEYDEST_MENU)
        Cbuf_AddText(COM_FormatTemp("say \"%cping +%d%c\"\n", BAR_LEFT, int(hv_lag.value), BAR_RIGHT));
}

void AfterVariableSet(const Cvar& variable)
{
    Rcon_NoteVariableSet(variable);
    if (&variable == &hv_lag)
        LimitAndAnnounceLag();
}

void RefreshWhileLoading()
{
    // Once signon is complete, the frames themselves redraw the screen; before that, text printed
    // during a long load would not show until its end.
    if (cls.signon != SIGNONS && !scr_disabled_for_loading)
        SCR_UpdateScreen();
}

} // namespace

void Host_InstallHooks()
{
    cvar_hooks = {.server_variable_changed = AnnounceToPlayers, .variable_set = AfterVariableSet};
    com_loadhook = Draw_BeginDisc;
    con_hooks = {
        .now = [] { return realtime; },
        .play_talk_sound = [] { S_LocalSound("misc/talk.wav"); },
        .chat_stamp = CL_ChatStamp,
        .refresh_screen = RefreshWhileLoading,
        .copy_to_clipboard = Sys_CopyToClipboard,
    };
}
