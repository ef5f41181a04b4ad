/*
 * Keeps track of the open menu page and passes drawing and keys on to it. Menu_Open and Menu_Close
 * set the page, the keyboard's destination and the mouse mode together, so that they agree.
 * Menu_FindPage turns the state into a page's callbacks, and both Menu_Draw and Menu_Keydown reach
 * them through OpenPage, which yields nothing once the keyboard has gone elsewhere. Menu_Init
 * makes the pages reachable as console commands.
 */
#include "ui/menu/menu.h"

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "models/draw.h"
#include "platform/video.h"
#include "sound/sound.h"
#include "ui/console_view.h"
#include "ui/keys.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

MenuState menu_state;
// A request that the next Menu_Draw carries out and clears, so several in one frame make a single
// sound.
bool menu_entersound;
MenuMouseMode menu_mousemode;
int menu_mousex, menu_mousey;

// To be set all three together: Menu_Video_f tests only the first, and the video page calls the
// other two untested.
void (*vid_menu_open)();
void (*vid_menu_draw)();
void (*vid_menu_key)(int key);

namespace {

constexpr MenuPage VIDEO_PAGE{[] { vid_menu_draw(); }, [](int key, int) { vid_menu_key(key); }};

constexpr struct {
    const char* name;
    CommandHandler handler;
} COMMANDS[] = {
    {"togglemenu", Menu_ToggleMenu_f},
    {"menu_main", Menu_Main_f},
    {"menu_singleplayer", Menu_SinglePlayer_f},
    {"menu_load", Menu_Load_f},
    {"menu_save", Menu_Save_f},
    {"menu_multiplayer", Menu_MultiPlayer_f},
    {"servers", Menu_MultiPlayer_f},
    {"menu_setup", Menu_Setup_f},
    {"menu_namemaker", Menu_NameMaker_f},
    {"namemaker", Menu_NameMakerDirect_f},
    {"menu_options", Menu_Options_f},
    {"menu_keys", Menu_Keys_f},
    {"menu_preferences", Menu_Preferences_f},
    {"menu_video", Menu_Video_f},
    {"help", Menu_Help_f},
    {"menu_quit", Menu_Quit_f},
};

// Commands such as `map` take the keyboard away without telling the menu.
const MenuPage* OpenPage()
{
    return key_dest == KEYDEST_MENU ? Menu_FindPage(menu_state) : nullptr;
}

void DrawBackground()
{
    // With no console on screen the game shows through, dimmed; otherwise the console's background
    // is drawn over the full height.
    if (scr_con_current == 0) {
        Draw_FadeScreen();
        return;
    }

    if (!com_conhide)
        Draw_ConsoleBackground(vid.height);
    // Drawing can take long enough to starve the sound, so the mixer gets a turn in between.
    S_ExtraUpdate();
}

} // namespace

const MenuPage* Menu_FindPage(MenuState state)
{
    // Has no default, so that a compiler can warn of a state without a page.
    switch (state) {
    case MENU_NONE: break;
    case MENU_MAIN: return &MAIN_PAGE;
    case MENU_SINGLEPLAYER: return &SINGLE_PLAYER_PAGE;
    case MENU_LOAD: return &LOAD_PAGE;
    case MENU_SAVE: return &SAVE_PAGE;
    case MENU_MULTIPLAYER: return &MULTIPLAYER_PAGE;
    case MENU_SETUP: return &SETUP_PAGE;
    case MENU_NET: return &NET_PAGE;
    case MENU_OPTIONS: return &OPTIONS_PAGE;
    case MENU_VIDEO: return &VIDEO_PAGE;
    case MENU_KEYS: return &KEYS_PAGE;
    case MENU_HELP: return &HELP_PAGE;
    case MENU_QUIT: return &QUIT_PAGE;
    case MENU_LANCONFIG: return &LAN_CONFIG_PAGE;
    case MENU_GAMEOPTIONS: return &GAME_OPTIONS_PAGE;
    case MENU_SERVERBROWSER: return &SERVER_BROWSER_PAGE;
    case MENU_PREFERENCES: return &PREFERENCES_PAGE;
    case MENU_NAMEMAKER: return &NAME_MAKER_PAGE;
    }
    return nullptr;
}

void Menu_Init()
{
    for (const auto& [name, handler] : COMMANDS)
        Cmd_AddCommand(name, handler);
}

void Menu_Open(MenuState page)
{
    key_dest = KEYDEST_MENU;
    menu_state = page;
    // Reads the page untested, so MENU_NONE must not be passed; Menu_Close is the way to that
    // state.
    menu_mousemode = Menu_FindPage(page)->mouse_mode;
    menu_entersound = true;
}

void Menu_Close()
{
    key_dest = KEYDEST_GAME;
    menu_state = MENU_NONE;
    menu_mousemode = MENU_MOUSE_OFF;
}

void Menu_ToggleMenu_f()
{
    // The console goes first. From any page but the main one, this leads to the main page, and
    // only from there does it close the menu.
    if (key_dest == KEYDEST_CONSOLE)
        Con_ToggleConsole_f();
    else if (OpenPage() == &MAIN_PAGE)
        Menu_Close();
    else
        Menu_Main_f();
}

void Menu_Video_f()
{
    if (vid_menu_open)
        vid_menu_open();
}

void Menu_Draw()
{
    const MenuPage* page = OpenPage();
    if (!page)
        return;

    DrawBackground();
    page->draw();

    if (menu_entersound) {
        Menu_PlayEnterSound();
        menu_entersound = false;
    }
    S_ExtraUpdate();
}

void Menu_Keydown(int key, int ch)
{
    // Left clicks reach only the pages that ask for clicks; other keys go to whichever page is
    // open.
    const MenuPage* page = OpenPage();
    if (page && (key != KEY_MENU_LBUTTON || page->mouse_mode == MENU_MOUSE_CLICKS))
        page->key(key, ch);
}
