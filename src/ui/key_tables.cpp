/*
 * Fills the three lookup tables that key handling reads by key number. Key_InitTables has to run
 * before the first key event, since until then no key is claimed and key_shift turns each key into
 * 0.
 */
#include "ui/key_tables.h"

#include "foundation/arguments.h"

#include <algorithm>
#include <numeric>
#include <string_view>

bool key_consolekeys[MAX_KEYS];
bool key_menubound[MAX_KEYS];
int key_shift[MAX_KEYS];

namespace {

// Both ends are included, so last must be below MAX_KEYS.
void MarkRange(bool (&table)[MAX_KEYS], int first, int last)
{
    std::fill(&table[first], &table[last + 1], true);
}

void InitConsoleKeys()
{
    // This range takes in the backquote and the tilde, which is why they are cleared at the end
    // and not before.
    MarkRange(key_consolekeys, KEY_SPACE, KEY_BACKSPACE);
    MarkRange(key_consolekeys, KEY_KP_SLASH, KEY_KP_DEL);
    for (const int key : {KEY_ENTER, KEY_TAB, KEY_LEFTARROW, KEY_RIGHTARROW, KEY_UPARROW, KEY_DOWNARROW, KEY_INS,
                          KEY_DEL, KEY_HOME, KEY_END, KEY_PGUP, KEY_PGDN, KEY_SHIFT, KEY_MWHEELUP, KEY_MWHEELDOWN})
        key_consolekeys[key] = true;
    // With -oldkeys, Alt and Ctrl run their bindings in the console too.
    key_consolekeys[KEY_ALT] = key_consolekeys[KEY_CTRL] = !COM_CheckParm("-oldkeys");

    // These close the console.
    key_consolekeys[KEY_BACKQUOTE] = key_consolekeys[KEY_TILDE] = false;
}

void InitShiftedKeys()
{
    constexpr std::string_view PLAIN = "abcdefghijklmnopqrstuvwxyz1234567890-=,./;'[]`\\";
    constexpr std::string_view SHIFTED = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()_+<>?:\"{}~|";
    static_assert(PLAIN.size() == SHIFTED.size());

    // Each key first maps to itself, so those without a shifted form pass through unchanged. The
    // pairs then overwrite their own places, as "1" with "!".
    std::iota(std::begin(key_shift), std::end(key_shift), 0);
    for (size_t i = 0; i < PLAIN.size(); ++i)
        key_shift[static_cast<unsigned char>(PLAIN[i])] = static_cast<unsigned char>(SHIFTED[i]);
}

} // namespace

void Key_InitTables()
{
    InitConsoleKeys();
    InitShiftedKeys();
    key_menubound[KEY_ESCAPE] = true;
    MarkRange(key_menubound, KEY_F1, KEY_F12);
}
