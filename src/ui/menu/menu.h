// The menu: which page is open, and the entry points that draw it and feed it keys.
#pragma once

enum MenuState {
    MENU_NONE,
    MENU_MAIN,
    MENU_SINGLEPLAYER,
    MENU_LOAD,
    MENU_SAVE,
    MENU_MULTIPLAYER,
    MENU_SETUP,
    MENU_NET,
    MENU_OPTIONS,
    MENU_VIDEO,
    MENU_KEYS,
    MENU_HELP,
    MENU_QUIT,
    MENU_LANCONFIG,
    MENU_GAMEOPTIONS,
    MENU_SERVERBROWSER = 17,
    MENU_PREFERENCES,
    MENU_NAMEMAKER,
};

// What the open page makes of mouse buttons while the mouse is not grabbed.
enum MenuMouseMode {
    MENU_MOUSE_OFF,
    MENU_MOUSE_CLICKS, // any button is a click at (menu_mousex, menu_mousey)
    MENU_MOUSE_KEYS,   // the buttons are keys that can be bound
};

extern MenuState menu_state;
extern bool menu_entersound; // played at the end of the next Menu_Draw, so that loading pictures cannot chop it
extern MenuMouseMode menu_mousemode;
extern int menu_mousex, menu_mousey; // the last click, in 2-D screen units

// The video page, installed by the video module.
extern void (*vid_menu_open)();
extern void (*vid_menu_draw)();
extern void (*vid_menu_key)(int key);

void Menu_Init();
void Menu_Draw();
void Menu_Keydown(int key, int ch);

// Makes `page` current, gives the menu the keyboard and asks for the enter sound.
void Menu_Open(MenuState page);

// Gives the keyboard back to the game.
void Menu_Close();

void Menu_ToggleMenu_f();
void Menu_Main_f();
void Menu_Options_f();
void Menu_Quit_f();
