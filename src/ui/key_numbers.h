// Key numbers and their names.
#pragma once

// Numbers below 128 are characters; letters are always in lower case.
enum KeyNumber {
    KEY_NONE = -1,

    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = ' ',
    KEY_QUOTE = '"',
    KEY_APOSTROPHE = '\'',
    KEY_SEMICOLON = ';',
    KEY_BACKQUOTE = '`',
    KEY_TILDE = '~',
    KEY_BACKSPACE = 127,

    // clang-format off
    KEY_CAPSLOCK = 128, KEY_PRINTSCR, KEY_SCRLCK, KEY_PAUSE,
    KEY_UPARROW = 132, KEY_DOWNARROW, KEY_LEFTARROW, KEY_RIGHTARROW,
    KEY_ALT = 136, KEY_LALT, KEY_RALT, KEY_CTRL, KEY_LCTRL, KEY_RCTRL, KEY_SHIFT, KEY_LSHIFT, KEY_RSHIFT,
    KEY_F1 = 145, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12,
    KEY_INS = 157, KEY_DEL, KEY_PGDN, KEY_PGUP, KEY_HOME, KEY_END,
    KEY_WINKEY = 163, KEY_LWINKEY, KEY_RWINKEY, KEY_POPUPMENU,

    KEY_NUMLOCK = 167, KEY_KP_SLASH, KEY_KP_STAR, KEY_KP_MINUS,
    KEY_KP_HOME = 171, KEY_KP_UPARROW, KEY_KP_PGUP, KEY_KP_PLUS,
    KEY_KP_LEFTARROW = 175, KEY_KP_5, KEY_KP_RIGHTARROW,
    KEY_KP_END = 178, KEY_KP_DOWNARROW, KEY_KP_PGDN, KEY_KP_ENTER,
    KEY_KP_INS = 182, KEY_KP_DEL,

    KEY_MOUSE1 = 200, KEY_MOUSE2, KEY_MOUSE3, KEY_MOUSE4, KEY_MOUSE5, KEY_MOUSE6, KEY_MOUSE7, KEY_MOUSE8,
    KEY_JOY1 = 208, KEY_JOY2, KEY_JOY3, KEY_JOY4,
    KEY_AUX1 = 212, KEY_AUX29 = 240, KEY_AUX32 = 243,
    KEY_MWHEELUP = 244, KEY_MWHEELDOWN,

    // Clicks of the free pointer on a menu page. They cannot be bound.
    KEY_MENU_LBUTTON = 1024, KEY_MENU_RBUTTON, KEY_MENU_MBUTTON, KEY_MENU_XBUTTON1, KEY_MENU_XBUTTON2,
    // clang-format on
};

// Every key that can be bound has a number below this.
constexpr int MAX_KEYS = 256;

constexpr bool IsCharacterKey(int key)
{
    return key >= 0 && key <= KEY_BACKSPACE;
}

constexpr bool IsPrintable(int character)
{
    return character >= KEY_SPACE && character <= KEY_BACKSPACE;
}

// One character or a name, in any case. KEY_NONE when it is no key.
int Key_StringToKeynum(const char* name);

// The text stays valid until the next call.
const char* Key_KeynumToString(int key);
