#include "ui/keys.h"

#include "client/client.h"
#include "client/variables.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/video_restart.h"
#include "ui/chat_line.h"
#include "ui/console_line.h"
#include "ui/console_view.h"
#include "ui/history.h"
#include "ui/key_bindings.h"
#include "ui/key_tables.h"
#include "ui/menu/menu.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

KeyDest key_dest = KEYDEST_GAME;
bool key_down[MAX_KEYS];
bool key_shiftdown, key_ctrldown, key_altdown;
int key_count;
int key_lastpress;

namespace {

constexpr float FAST_DEMO_SPEED = 5;
constexpr int MAX_KEY_COMMAND = 1040; // the longest binding, with a key number

Cvar cl_key_altenter{.name = "cl_key_altenter", .string = "1", .archive = true};

bool key_international = true;
bool key_bindingdown[MAX_KEYS]; // the press ran the binding, so the release may have to undo it
bool enter_pressed_with_alt;

bool IsOneOf(int key, std::initializer_list<int> keys)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

int CharacterOf(int key, int typed)
{
    if (key_international)
        return typed;
    return IsCharacterKey(key) ? key : 0;
}

// Returns false while a modal dialog wants the key for itself.
bool RecordEvent(int key, bool down)
{
    if (down && !key_down[key])
        key_lastpress = key;
    key_down[key] = down;
    if (key == KEY_SHIFT)
        key_shiftdown = down;
    else if (key == KEY_CTRL)
        key_ctrldown = down;
    else if (key == KEY_ALT)
        key_altdown = down;

    return ++key_count > 0;
}

// The key's number lets a button tell apart the keys that hold it.
void QueueButtonCommand(char sign, const char* binding, int key)
{
    char command[MAX_KEY_COMMAND];
    COM_FormatString(command, "%c%s %i\n", sign, binding + 1, key);
    Cbuf_AddText(command);
}

bool IsButton(const char* binding)
{
    return binding && binding[0] == '+';
}

void RunBinding(int key)
{
    const char* binding = key_bindings[key];
    if (!binding)
        return;

    key_bindingdown[key] = true;
    if (IsButton(binding)) {
        QueueButtonCommand('+', binding, key);
    } else {
        char command[MAX_KEY_COMMAND];
        COM_FormatString(command, "%s\n", binding);
        Cbuf_AddText(command);
    }
}

// A button is let go whoever has the keyboard by now, a modal dialog included; it would stick otherwise.
void Release(int key)
{
    RecordEvent(key, false);
    if (!std::exchange(key_bindingdown[key], false))
        return;

    if (IsButton(key_bindings[key]))
        QueueButtonCommand('-', key_bindings[key], key);
    if (const int shifted = key_shift[key]; shifted != key && IsButton(key_bindings[shifted]))
        QueueButtonCommand('-', key_bindings[shifted], key);
}

bool MayRepeat(int key)
{
    return IsOneOf(key, {KEY_TAB, KEY_BACKSPACE, KEY_PAUSE, KEY_PGUP, KEY_PGDN}) &&
           (key_dest != KEYDEST_GAME || con_forcedup);
}

// Whether the key goes to whatever has the keyboard, rather than to its binding.
bool IsTaken(int key)
{
    switch (key_dest) {
    case KEYDEST_GAME: return con_forcedup && key_consolekeys[key];
    case KEYDEST_CONSOLE: return key_consolekeys[key];
    case KEYDEST_MESSAGE: return true;
    case KEYDEST_MENU: return !key_menubound[key];
    }
    Sys_Error("Bad key_dest");
}

void Deliver(int key, int typed)
{
    const int character = CharacterOf(key, typed);
    if (key_dest == KEYDEST_MESSAGE)
        Key_Message(key, character);
    else if (key_dest == KEYDEST_MENU)
        Menu_Keydown(key, character);
    else if (key == KEY_ESCAPE)
        Menu_ToggleMenu_f();
    else
        Key_Console(key, character);
}

bool InterruptsDemo(int key)
{
    return key_dest == KEYDEST_GAME && key_consolekeys[key] &&
           !IsOneOf(key, {KEY_TAB, KEY_ENTER, KEY_ALT, KEY_SHIFT, KEY_CTRL, KEY_PGUP, KEY_PGDN, '=', '-'});
}

// Page Up winds forward and Page Down back; either returns to normal speed.
void WindDemo(int key)
{
    const bool rewind = key == KEY_PGDN;
    const bool wind = cl_demospeed.value == 1 && (rewind || cl_demorewind.value == 0);
    Cvar_Set(cl_demorewind, wind && rewind ? "1" : "0");
    Cvar_SetValue(cl_demospeed, wind ? FAST_DEMO_SPEED : 1);
}

void Press(int key, int typed)
{
    const bool repeated = key_down[key];
    if (key == KEY_ENTER && !repeated)
        enter_pressed_with_alt = key_altdown;
    if (!RecordEvent(key, true) || (repeated && !MayRepeat(key)))
        return;

    if (key >= KEY_MOUSE5 && key <= KEY_MOUSE8 && !key_bindings[key])
        Con_Printf("%s is unbound, hit F4 to set.\n", Key_KeynumToString(key));

    // Escape cannot be bound, so there is always a way to the menu.
    if (key == KEY_ESCAPE) {
        Deliver(key, typed);
        return;
    }

    if (cls.demoplayback) {
        if (InterruptsDemo(key)) {
            Menu_ToggleMenu_f();
            return;
        }
        if (!con_toggled && (key == KEY_PGUP || key == KEY_PGDN))
            WindDemo(key);
    }

    if (IsTaken(key))
        Deliver(key_shiftdown ? key_shift[key] : key, typed);
    else
        RunBinding(key);
}

void MenuClick(int key)
{
    if (menu_mousemode == MENU_MOUSE_CLICKS)
        Menu_Keydown(KEY_MENU_LBUTTON, 0);
    else if (menu_mousemode == MENU_MOUSE_KEYS)
        Menu_Keydown(KEY_MOUSE1 + (key - KEY_MENU_LBUTTON), 0);
}

// Asked as the key comes up. Of two keys that are let go together, either may come up first.
bool EndsAltEnter(int key)
{
    // Only a held Enter counts: the release that the window system adds as the old window goes is not one.
    return key == KEY_ENTER && key_down[key] && (key_altdown || enter_pressed_with_alt) && cl_key_altenter.value != 0;
}

void ToggleFullscreen()
{
    if (!VID_CanToggleFullscreen())
        Con_Printf("Switching between windowed/fullscreen mode is locked\n");
    else if (VID_IsFullscreen())
        VID_Windowed();
    else
        VID_Fullscreen();
}

} // namespace

void Key_Init()
{
    Key_ReadHistory();
    Key_InitTables();
    Cvar_RegisterVariable(cl_key_altenter);
    Key_InitBindings();
}

void Key_Event(int key, int ch, bool down)
{
    if (key >= KEY_MENU_LBUTTON && key <= KEY_MENU_XBUTTON2) {
        MenuClick(key);
        return;
    }
    if (key < 0 || key >= MAX_KEYS)
        return;
    if (down) {
        Press(key, ch);
        return;
    }

    const bool toggle = EndsAltEnter(key);
    Release(key);
    if (toggle)
        ToggleFullscreen();
}

void Key_ClearStates()
{
    for (int key = 0; key < MAX_KEYS; ++key) {
        if (key_down[key])
            Release(key);
    }
    IN_ClearStates();
}

bool Key_IsInternational()
{
    return key_international;
}

void Key_Keymap_f()
{
    Key_ClearStates();
    key_international = in_keymap.value != 0;
    Con_Printf("International Keyboard is %s\n", key_international ? "ON" : "OFF");
}
