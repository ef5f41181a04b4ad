// The page that binds keys and mouse buttons to the common actions.

#include "foundation/command.h"
#include "foundation/text.h"
#include "models/draw.h"
#include "ui/key_bindings.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/text.h"

#include <iterator>

namespace {

// A row's index here is also its place on screen and the value of cursor. The command text is what
// gets bound and what existing bindings are compared with.
constexpr struct {
    const char* command;
    const char* label;
} ACTIONS[] = {
    {"+attack", "attack"},       {"+jump", "jump"},          {"+forward", "move forward"},
    {"+back", "move back"},      {"+moveleft", "move left"}, {"+moveright", "move right"},
    {"+moveup", "swim up"},      {"+movedown", "swim down"}, {"impulse 10", "change weapon"},
    {"+speed", "run"},           {"+left", "turn left"},     {"+right", "turn right"},
    {"+lookup", "look up"},      {"+lookdown", "look down"}, {"+mlook", "mouse look"},
    {"+klook", "keyboard look"}, {"+strafe", "sidestep"},    {"centerview", "center view"},
};

// The second key is filled only after the first, so first == KEY_NONE means that the action has no
// key at all.
struct KeyPair {
    int first = KEY_NONE;
    int second = KEY_NONE;
};

int cursor;
bool grabbing; // the next key is the one to bind

// Only the start of the binding has to match. A key bound to "+jump; impulse 10" counts for "jump"
// but not for "change weapon". The null test comes first, because a string_view can't be built
// from a null pointer.
bool Runs(int key, const char* command)
{
    return key_bindings[key] && std::string_view(key_bindings[key]).starts_with(command);
}

// Scans in order of key number and stops at the second match, so a third key bound to the same
// action is not shown.
KeyPair Menu_FindKeysForCommand(const char* command)
{
    KeyPair keys;
    for (int key = 0; key < MAX_KEYS && keys.second == KEY_NONE; key++) {
        if (Runs(key, command))
            (keys.first == KEY_NONE ? keys.first : keys.second) = key;
    }
    return keys;
}

// Goes through all the keys, unlike Menu_FindKeysForCommand, so that a third or later key doesn't
// survive unseen.
void Menu_UnbindCommand(const char* command)
{
    for (int key = 0; key < MAX_KEYS; key++) {
        if (Runs(key, command))
            Key_SetBinding(key, "");
    }
}

void DrawKeyNames(int x, int y, const KeyPair& keys)
{
    if (keys.first == KEY_NONE) {
        Menu_PrintAlt(x, y, "???");
        return;
    }

    const std::string_view first = Key_KeynumToString(keys.first);
    Menu_PrintAlt(x, y, first);
    if (keys.second != KEY_NONE) {
        x += UI_TextWidth(first);
        Menu_PrintAlt(x + CHARACTER_SIZE, y, "or");
        // Four characters on from the end of the first name: a space, the two letters of "or", and
        // another space.
        Menu_PrintAlt(x + 4 * CHARACTER_SIZE, y, Key_KeynumToString(keys.second));
    }
}

int RowY(int index)
{
    return 48 + index * CHARACTER_SIZE;
}

void Draw()
{
    constexpr int CURSOR_X = 130;

    Menu_DrawTitle("gfx/ttl_cstm.lmp");
    for (int index = 0; index < int(std::size(ACTIONS)); index++) {
        Menu_PrintAlt(16, RowY(index), ACTIONS[index].label);
        DrawKeyNames(140, RowY(index), Menu_FindKeysForCommand(ACTIONS[index].command));
    }

    if (grabbing) {
        Menu_PrintAlt(12, 32, "Press a key or button for this action");
        Menu_DrawCharacter(CURSOR_X, RowY(cursor), '=');
    } else {
        Menu_PrintAlt(18, 32, "Enter to change, backspace to clear");
        Menu_DrawCursor(CURSOR_X, RowY(cursor));
    }
}

// Escape and the console's key keep their jobs.
void Grab(int key, int ch, const char* command)
{
    Menu_PlayCursorSound();
    // Cleared whatever the key was, so Escape ends the wait without binding anything.
    grabbing = false;
    if (key != KEY_ESCAPE && key != KEY_BACKQUOTE && ch != KEY_BACKQUOTE)
        Cbuf_InsertText(COM_FormatTemp("bind \"%s\" \"%s\"\n", Key_KeynumToString(key), command));
}

void Key(int key, int ch)
{
    const char* command = ACTIONS[cursor].command;
    // Tested before all else, so that while a key is awaited, Enter, backspace and the arrows can
    // be bound instead of doing their usual work.
    if (grabbing) {
        Grab(key, ch, command);
    } else if (key == KEY_ENTER) {
        Menu_PlayEnterSound();
        // The page has room for two keys. With one bound, the new key becomes another; with two,
        // both are removed first and the new key stands alone. This happens before the key is
        // pressed, so an Escape afterwards leaves the action with none.
        if (Menu_FindKeysForCommand(command).second != KEY_NONE)
            Menu_UnbindCommand(command);
        grabbing = true;
    } else if (key == KEY_BACKSPACE || key == KEY_DEL) {
        Menu_PlayEnterSound();
        Menu_UnbindCommand(command);
    } else if (key == KEY_ESCAPE) {
        Menu_Options_f();
    } else {
        Menu_MoveListCursor(key, cursor, std::size(ACTIONS));
    }
}

} // namespace

constexpr MenuPage KEYS_PAGE{Draw, Key, MENU_MOUSE_KEYS};

void Menu_Keys_f()
{
    Menu_Open(MENU_KEYS);
    // The page may have been left while it waited for a key, for instance by a command that took
    // the keyboard. Without this, the first key on return would be bound.
    grabbing = false;
}
