// The question before quitting.

#include "foundation/text.h"
#include "host/commands.h"
#include "sys/version.h"
#include "ui/keys.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

MenuState page_below; // MENU_NONE when the menu was closed

void Draw()
{
    // The page below is drawn first, so that the box lies over it.
    if (const MenuPage* below = Menu_FindPage(page_below))
        below->draw();

    Menu_DrawTextBox(0, 0, 38, 23);
    Menu_PrintCentered(48, COM_FormatTemp("%s %s", ENGINE_NAME, ENGINE_VERSION));
    Menu_PrintAlt(80, 72, "Thanks for playing.");
    Menu_PrintAlt(40, 88, "Your keys and settings are kept");
    Menu_PrintAlt(96, 96, "for the next time.");
    Menu_PrintCentered(128, "Press n to stay");
    Menu_PrintCentered(144, "Press y to exit");
}

void Key(int key, int)
{
    switch (key) {
    case KEY_ESCAPE:
    case 'n':
    case 'N':
        // Menu_Open only makes the page current again. The page's own opening function is not run,
        // so values being edited there are still as they were.
        if (page_below == MENU_NONE)
            Menu_Close();
        else
            Menu_Open(page_below);
        break;
    case 'y':
    case 'Y':
        key_dest = KEYDEST_CONSOLE; // from where `quit` asks no questions
        Host_Quit_f();
        break;
    }
}

} // namespace

constexpr MenuPage QUIT_PAGE{Draw, Key};

void Menu_Quit_f()
{
    // menu_state counts only while the menu has the keyboard; otherwise there is no page to return
    // to.
    const MenuState current = key_dest == KEYDEST_MENU ? menu_state : MENU_NONE;
    // Asking again must not record the quit page as the one below, or Draw would call itself
    // without end.
    if (current == MENU_QUIT)
        return;

    page_below = current;
    Menu_Open(MENU_QUIT);
}
