/*
 * Translates a scan code in two steps: a table gives the key for the code alone, then a short list
 * may swap that key for its twin elsewhere on the keyboard. The extended flag picks the list, and
 * cl_keypad matters only when the flag is set.
 */
#include "platform/key_map.h"

#include "platform/input.h"
#include "ui/key_numbers.h"

#include <span>

namespace {

// clang-format off
constexpr uint8_t scantokey[128] = {
    /* 00 */ 0, KEY_ESCAPE, '1', '2', '3', '4', '5', '6',
    /* 08 */ '7', '8', '9', '0', '-', '=', KEY_BACKSPACE, KEY_TAB,
    /* 10 */ 'q', 'w', 'e', 'r', 't', 'y', 'u', 'i',
    /* 18 */ 'o', 'p', '[', ']', KEY_ENTER, KEY_CTRL, 'a', 's',
    /* 20 */ 'd', 'f', 'g', 'h', 'j', 'k', 'l', ';',
    /* 28 */ '\'', '`', KEY_SHIFT, '\\', 'z', 'x', 'c', 'v',
    /* 30 */ 'b', 'n', 'm', ',', '.', '/', KEY_SHIFT, KEY_KP_STAR,
    /* 38 */ KEY_ALT, KEY_SPACE, KEY_CAPSLOCK, KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5,
    /* 40 */ KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_PAUSE, KEY_SCRLCK, KEY_HOME,
    /* 48 */ KEY_UPARROW, KEY_PGUP, KEY_KP_MINUS, KEY_LEFTARROW, KEY_KP_5, KEY_RIGHTARROW, KEY_KP_PLUS, KEY_END,
    /* 50 */ KEY_DOWNARROW, KEY_PGDN, KEY_INS, KEY_DEL, 0, 0, 0, KEY_F11,
    /* 58 */ KEY_F12, 0, 0, KEY_LWINKEY, KEY_RWINKEY, KEY_POPUPMENU,
};
// clang-format on

struct Twin {
    // What scantokey gives; the other field is what IN_MapKey returns in its place.
    int key;
    int twin;
};

// Without the extended flag, the codes of the editing keys come from the keypad.
constexpr Twin PLAIN_TWINS[] = {
    {KEY_UPARROW, KEY_KP_UPARROW},
    {KEY_DOWNARROW, KEY_KP_DOWNARROW},
    {KEY_LEFTARROW, KEY_KP_LEFTARROW},
    {KEY_RIGHTARROW, KEY_KP_RIGHTARROW},
    {KEY_INS, KEY_KP_INS},
    {KEY_DEL, KEY_KP_DEL},
    {KEY_PGDN, KEY_KP_PGDN},
    {KEY_PGUP, KEY_KP_PGUP},
    {KEY_HOME, KEY_KP_HOME},
    {KEY_END, KEY_KP_END},
};

// With the flag, while cl_keypad is on, and while it is off.
constexpr Twin KEYPAD_TWINS[] = {{KEY_ENTER, KEY_KP_ENTER}, {'/', KEY_KP_SLASH}, {KEY_PAUSE, KEY_NUMLOCK}};
constexpr Twin NO_KEYPAD_TWINS[] = {{KEY_KP_STAR, '*'}};

std::span<const Twin> TwinsFor(os::ScanCode scancode)
{
    // Tested before cl_keypad, so plain code 0x48 is KEY_KP_UPARROW whatever that variable says.
    // The extended 0x48 has no row in either of the other lists and stays KEY_UPARROW.
    if (!scancode.extended)
        return PLAIN_TWINS;
    if (cl_keypad.value != 0)
        return KEYPAD_TWINS;
    return NO_KEYPAD_TWINS;
}

} // namespace

int IN_MapKey(os::ScanCode scancode)
{
    // Codes past the end of the table give 0, as do its empty entries. No list has a row for 0, so
    // it comes out unchanged.
    const int key = scancode.code < std::size(scantokey) ? scantokey[scancode.code] : 0;
    for (const Twin& row : TwinsFor(scancode)) {
        // Code 0x1C is KEY_ENTER in the table. It becomes KEY_KP_ENTER only when extended and with
        // cl_keypad on.
        if (row.key == key)
            return row.twin;
    }
    return key;
}
