// The main page and the single-player page.

#include "foundation/command.h"
#include "server/server.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

namespace {

void StartNewGame()
{
    // Asks only if a game would be lost; a refusal leaves the menu as it was.
    if (sv.active && !SCR_ModalMessage("Are you sure you want to\nstart a new game?\n", 0))
        return;

    Menu_Close();
    // Queued first, so that the old game has ended by the time the player limit and the map are
    // set.
    if (sv.active)
        Cbuf_AddText("disconnect\n");
    Cbuf_AddText("maxplayers 1\n");
    Cbuf_AddText("map start\n");
}

// The drawing and the key handling share one cursor, so these must stand in the order in which the
// picture shows them.
constexpr MenuAction MAIN_ITEMS[] = {Menu_SinglePlayer_f, Menu_MultiPlayer_Enter, Menu_Options_f, Menu_Help_f,
                                     Menu_Quit_f};
constexpr MenuAction SINGLE_PLAYER_ITEMS[] = {StartNewGame, Menu_Load_f, Menu_Save_f};

int main_cursor;
int single_player_cursor;

} // namespace

// Leaving this page closes the menu, whereas the single-player page goes back to this one.
constexpr MenuPage MAIN_PAGE{
    [] { Menu_DrawPicturePage("gfx/ttl_main.lmp", "gfx/mainmenu.lmp", main_cursor); },
    [](int key, int) { Menu_PicturePageKey(key, main_cursor, MAIN_ITEMS, Menu_Close); },
};

constexpr MenuPage SINGLE_PLAYER_PAGE{
    [] { Menu_DrawPicturePage("gfx/ttl_sgl.lmp", "gfx/sp_menu.lmp", single_player_cursor); },
    [](int key, int) { Menu_PicturePageKey(key, single_player_cursor, SINGLE_PLAYER_ITEMS, Menu_Main_f); },
};

void Menu_Main_f()
{
    Menu_Open(MENU_MAIN);
}

void Menu_SinglePlayer_f()
{
    Menu_Open(MENU_SINGLEPLAYER);
}
