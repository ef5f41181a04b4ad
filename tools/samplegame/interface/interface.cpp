/*
 * Gathers the art in two ways: small lumps go into one Wad, which is built into gfx.wad only after
 * the last of them is in, and larger pictures go into the pack directly.
 */
#include "samplegame/interface/interface.h"

#include "samplegame/interface/backdrops.h"
#include "samplegame/interface/font.h"
#include "samplegame/interface/help_pages.h"
#include "samplegame/interface/icons.h"
#include "samplegame/interface/menu_pictures.h"
#include "samplegame/interface/status_bar.h"

void AddInterfaceArt(gamedata::Pack& pack)
{
    gamedata::Wad wad;
    wad.AddRaw("conchars", art::FontSheet().pixels);
    wad.AddPicture("backtile", art::BorderTile());
    art::AddIndicators(wad);
    art::AddStatusBar(wad);
    pack.Add("gfx.wad", wad.Build());

    art::AddPicture(pack, "conback", art::ConsoleBackground());
    art::AddMenuPictures(pack);
    art::AddHelpPages(pack);
}
