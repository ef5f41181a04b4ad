/*
 * Translates between key numbers and the names used in commands and configuration files. Both
 * directions share the table of fixed names and FormatNumberedName, which makes up the names of
 * the numbered series, so a new name or series serves both. Single characters need no table entry
 * and are handled apart.
 */
#include "ui/key_numbers.h"

#include "foundation/text.h"

#include <cctype>

namespace {

struct KeyName {
    const char* name;
    int keynum;
};

// Of several names for one key, the first is the one shown and saved.
// clang-format off
constexpr KeyName key_names[] = {
    {"TAB", KEY_TAB}, {"ENTER", KEY_ENTER}, {"ESCAPE", KEY_ESCAPE}, {"SPACE", KEY_SPACE}, {"BACKSPACE", KEY_BACKSPACE},
    {"CAPSLOCK", KEY_CAPSLOCK}, {"PRINTSCR", KEY_PRINTSCR}, {"SCRLCK", KEY_SCRLCK}, {"SCROLLOCK", KEY_SCRLCK},
    {"PAUSE", KEY_PAUSE},
    {"UPARROW", KEY_UPARROW}, {"DOWNARROW", KEY_DOWNARROW}, {"LEFTARROW", KEY_LEFTARROW}, {"RIGHTARROW", KEY_RIGHTARROW},
    {"ALT", KEY_ALT}, {"LALT", KEY_LALT}, {"RALT", KEY_RALT},
    {"CTRL", KEY_CTRL}, {"LCTRL", KEY_LCTRL}, {"RCTRL", KEY_RCTRL},
    {"SHIFT", KEY_SHIFT}, {"LSHIFT", KEY_LSHIFT}, {"RSHIFT", KEY_RSHIFT},
    {"WINKEY", KEY_WINKEY}, {"LWINKEY", KEY_LWINKEY}, {"RWINKEY", KEY_RWINKEY}, {"POPUPMENU", KEY_POPUPMENU},

    {"NUMLOCK", KEY_NUMLOCK}, {"KP_NUMLCK", KEY_NUMLOCK}, {"KP_NUMLOCK", KEY_NUMLOCK},
    {"KP_SLASH", KEY_KP_SLASH}, {"KP_DIVIDE", KEY_KP_SLASH},
    {"KP_STAR", KEY_KP_STAR}, {"KP_MULTIPLY", KEY_KP_STAR},
    {"KP_MINUS", KEY_KP_MINUS}, {"KP_PLUS", KEY_KP_PLUS}, {"KP_ENTER", KEY_KP_ENTER}, {"KP_DEL", KEY_KP_DEL},
    {"KP_HOME", KEY_KP_HOME}, {"KP_7", KEY_KP_HOME},
    {"KP_UPARROW", KEY_KP_UPARROW}, {"KP_8", KEY_KP_UPARROW},
    {"KP_PGUP", KEY_KP_PGUP}, {"KP_9", KEY_KP_PGUP},
    {"KP_LEFTARROW", KEY_KP_LEFTARROW}, {"KP_4", KEY_KP_LEFTARROW},
    {"KP_5", KEY_KP_5},
    {"KP_RIGHTARROW", KEY_KP_RIGHTARROW}, {"KP_6", KEY_KP_RIGHTARROW},
    {"KP_END", KEY_KP_END}, {"KP_1", KEY_KP_END},
    {"KP_DOWNARROW", KEY_KP_DOWNARROW}, {"KP_2", KEY_KP_DOWNARROW},
    {"KP_PGDN", KEY_KP_PGDN}, {"KP_3", KEY_KP_PGDN},
    {"KP_INS", KEY_KP_INS}, {"KP_0", KEY_KP_INS},

    {"INS", KEY_INS}, {"DEL", KEY_DEL}, {"PGDN", KEY_PGDN}, {"PGUP", KEY_PGUP}, {"HOME", KEY_HOME}, {"END", KEY_END},
    {"MWHEELUP", KEY_MWHEELUP}, {"MWHEELDOWN", KEY_MWHEELDOWN},

    // Characters that are awkward in a script.
    {"SEMICOLON", KEY_SEMICOLON}, {"TILDE", KEY_TILDE}, {"BACKQUOTE", KEY_BACKQUOTE}, {"QUOTE", KEY_QUOTE},
    {"APOSTROPHE", KEY_APOSTROPHE},
};
// clang-format on

// Keys named by a prefix and their place in the series, from 1.
constexpr struct {
    const char* prefix;
    // Both ends belong to the series, and its numbers must run without gaps.
    int first, last;
} NUMBERED_KEYS[] = {
    {"F", KEY_F1, KEY_F12},
    {"MOUSE", KEY_MOUSE1, KEY_MOUSE8},
    {"JOY", KEY_JOY1, KEY_JOY4},
    {"AUX", KEY_AUX1, KEY_AUX32},
};

using NameBuffer = char[8];

// Key 202 lies in the series that starts at 200, so it becomes MOUSE3 from 202 - 200 + 1. The
// longest result, such as MOUSE8, fits the eight characters of NameBuffer with its terminator. The
// buffer is left untouched when no series holds the key.
bool FormatNumberedName(int key, NameBuffer& name)
{
    for (const auto& series : NUMBERED_KEYS) {
        if (key >= series.first && key <= series.last) {
            COM_FormatString(name, "%s%i", series.prefix, key - series.first + 1);
            return true;
        }
    }
    return false;
}

} // namespace

int Key_StringToKeynum(const char* name)
{
    if (!name || !name[0])
        return KEY_NONE;
    if (!name[1]) {
        // The cast keeps a byte above 127 from turning negative, which std::tolower must not be
        // given; IsCharacterKey then rejects it. Letters are lowered because key numbers use lower
        // case, so "A" gives 97.
        const auto character = static_cast<unsigned char>(name[0]);
        return IsCharacterKey(character) ? std::tolower(character) : KEY_NONE;
    }

    for (const KeyName& row : key_names) {
        if (COM_EqualNoCase(name, row.name))
            return row.keynum;
    }
    // Compares against the name of each key instead of reading the number, so "mouse3" is found
    // while "MOUSE03" and "F13" are not.
    for (int key = 0; key < MAX_KEYS; ++key) {
        NameBuffer numbered;
        if (FormatNumberedName(key, numbered) && COM_EqualNoCase(name, numbered))
            return key;
    }
    return KEY_NONE;
}

const char* Key_KeynumToString(int key)
{
    // Shared by successive calls, so a caller that needs two names at once must copy the first.
    static NameBuffer name;

    if (key == KEY_NONE)
        return "<KEY NOT FOUND>";
    // Characters 33 to 126 stand for themselves. This comes before the table, so a semicolon is
    // shown as ";" and not as SEMICOLON, and Key_WriteBindings has to name the double quote
    // itself. Space and Backspace lie just outside the range and get their names from the table.
    if (key > KEY_SPACE && key < KEY_BACKSPACE) {
        COM_FormatString(name, "%c", key);
        return name;
    }
    // The first match wins, which makes KP_HOME the shown name although KP_7 is understood as
    // well.
    for (const KeyName& row : key_names) {
        if (row.keynum == key)
            return row.name;
    }
    // A number without a name still gives printable text, never null, but Key_StringToKeynum does
    // not turn that text back into a key.
    return FormatNumberedName(key, name) ? name : "<UNKNOWN KEYNUM>";
}
