/*
 * Draws the status bar in parts chosen by sbar_lines, which SCR_CalcRefdef sets from the view
 * size. Sbar_Init has to register the variables and load the pictures before Sbar_Draw uses them.
 * Changing cl_sbar asks for a new view rectangle, since FitView subtracts the bar's rows when
 * Sbar_ReservesRows holds.
 */
#include "ui/status_bar.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/system.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/hud/drawing.h"
#include "ui/hud/frags.h"
#include "ui/hud/inventory.h"
#include "ui/hud/main_row.h"
#include "ui/hud/pictures.h"
#include "ui/hud/scoreboard.h"
#include "ui/screen.h"

Cvar hv_teamscores{"hv_teamscores", "1"};
Cvar hv_timer{"hv_timer", "1"};
Cvar hv_scoreboard_pings{"hv_scoreboard_pings", "1"};
Cvar cl_sbar{.name = "cl_sbar", .string = "1", .archive = true};
Cvar cl_scoreboard_clean{.name = "cl_scoreboard_clean", .string = "0", .archive = true};

int sbar_lines;
bool sbar_showscores;

namespace {

void Sbar_ClSbar_f()
{
    if (host_initialized)
        vid.recalc_refdef = true;
}

// A shrunken view that was given the bar's rows too would show through beside the bar.
void CoverShrunkenView()
{
    // Reserved rows are left to SCR_TileClear, and a bar as wide as the screen has no sides to
    // cover.
    if (!Sbar_ReservesRows() && viewsize.value < VIEWSIZE_FULL && sbar_lines != 0 && vid.width > SBAR_WIDTH)
        Draw_TileClear(0, vid.height - sbar_lines, vid.width, sbar_lines);
}

} // namespace

void Sbar_Init()
{
    Cmd_AddCommand("+showscores", [] { sbar_showscores = true; });
    Cmd_AddCommand("-showscores", [] { sbar_showscores = false; });

    Cvar_RegisterVariable(hv_teamscores);
    Cvar_RegisterVariable(hv_timer);
    Cvar_RegisterVariable(hv_scoreboard_pings);
    Cvar_RegisterVariable(cl_sbar, Sbar_ClSbar_f);
    Cvar_RegisterVariable(cl_scoreboard_clean);

    Sbar_LoadPics();
}

bool Sbar_ReservesRows()
{
    return cl_sbar.value >= 1;
}

void Sbar_Draw()
{
    if (scr_con_current == float(vid.height))
        return;

    // Comes first, as the tiles would paint over the bar.
    CoverShrunkenView();

    if (sbar_lines > SBAR_HEIGHT) {
        Sbar_DrawInventory();
        if (cl.maxclients != 1)
            Sbar_DrawFrags();
    }

    // A dead player sees the scores without the key, even at a view size that gives the bar no
    // rows.
    if (sbar_showscores || cl.stats[STAT_HEALTH] <= 0) {
        Sbar_DrawAlphaPic(0, 0, sbar_pics.score_row);
        Sbar_DrawScoreboard();
    } else if (sbar_lines != 0) {
        Sbar_DrawMainRow();
    }

    if (cl.gametype == GAME_DEATHMATCH)
        Sbar_MiniDeathmatchOverlay();
}
