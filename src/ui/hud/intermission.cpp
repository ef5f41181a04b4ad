// The screens between levels.

#include "client/client.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/hud/drawing.h"
#include "ui/hud/pictures.h"
#include "ui/hud/scoreboard.h"
#include "ui/status_bar.h"

namespace {

// The seconds are drawn as two fields of one digit, so that a leading zero shows: 125 seconds give
// 2, then 0 and 5.
void DrawTime(int y, int seconds)
{
    Sbar_IntermissionNumber(160, y, seconds / 60, 3);
    Draw_TransPic(234, y, sbar_pics.colon);
    Sbar_IntermissionNumber(246, y, seconds % 60 / 10, 1);
    Sbar_IntermissionNumber(266, y, seconds % 10, 1);
}

void DrawTally(int y, Stat count, Stat total)
{
    // Both numbers are right-aligned in three places, so the slash between them can stay put.
    Sbar_IntermissionNumber(160, y, cl.stats[count], 3);
    Draw_TransPic(232, y, sbar_pics.slash);
    Sbar_IntermissionNumber(240, y, cl.stats[total], 3);
}

} // namespace

void Sbar_IntermissionOverlay()
{
    // Deathmatch has its own overlay in place of the time and tallies.
    if (cl.gametype == GAME_DEATHMATCH) {
        Sbar_DeathmatchOverlay();
        return;
    }

    Draw_Pic(64, 24, Draw_CachePic("gfx/complete.lmp"));
    Draw_TransPic(0, 56, Draw_CachePic("gfx/inter.lmp"));
    DrawTime(64, cl.completed_time);
    DrawTally(104, STAT_SECRETS, STAT_TOTALSECRETS);
    DrawTally(144, STAT_MONSTERS, STAT_TOTALMONSTERS);
}

void Sbar_FinaleOverlay()
{
    const Pic* title = Draw_CachePic("gfx/finale.lmp");
    // The picture's own width is needed to centre it.
    Draw_TransPic((vid.width - title->width) / 2, 16, title);
}
