// The menu's pages, as the menu and the other pages see them.
#pragma once

#include "ui/menu/menu.h"

struct MenuPage {
    void (*draw)();
    void (*key)(int key, int ch);
    MenuMouseMode mouse_mode = MENU_MOUSE_OFF;
};

// Null for MENU_NONE.
const MenuPage* Menu_FindPage(MenuState state);

extern const MenuPage MAIN_PAGE;
extern const MenuPage SINGLE_PLAYER_PAGE;
extern const MenuPage LOAD_PAGE;
extern const MenuPage SAVE_PAGE;
extern const MenuPage HELP_PAGE;
extern const MenuPage QUIT_PAGE;
extern const MenuPage MULTIPLAYER_PAGE;
extern const MenuPage NET_PAGE;
extern const MenuPage LAN_CONFIG_PAGE;
extern const MenuPage GAME_OPTIONS_PAGE;
extern const MenuPage SERVER_BROWSER_PAGE;
extern const MenuPage SETUP_PAGE;
extern const MenuPage NAME_MAKER_PAGE;
extern const MenuPage OPTIONS_PAGE;
extern const MenuPage KEYS_PAGE;
extern const MenuPage PREFERENCES_PAGE;

// Each of these opens a page.
void Menu_SinglePlayer_f();
void Menu_Load_f();
void Menu_Save_f(); // only during a single-player level
void Menu_Help_f();
void Menu_MultiPlayer_Enter();
void Menu_MultiPlayer_f(); // the server browser
void Menu_Net_Enter();
void Menu_GameOptions_Enter();
void Menu_Setup_f();
void Menu_NameMaker_f();       // for the setup page's name
void Menu_NameMakerDirect_f(); // for the player's name
void Menu_Keys_f();
void Menu_Preferences_f();
void Menu_Video_f();
