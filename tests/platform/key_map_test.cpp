/*
 * Checks the key map by walking the USB usage numbers in order and comparing each result with the
 * engine's key number. KeyOf turns a usage into a scan code and then into a key, and SDL's
 * scancode constants serve as the usages. The keypad setting decides whether some keypad keys have
 * numbers of their own.
 */
#include "platform/key_map.h"

#include "platform/input.h"
#include "ui/key_numbers.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

namespace {

int KeyOf(int usage)
{
    return IN_MapKey(os::ScanCodeOfUsage(usage));
}

} // namespace

TEST(KeyMap, GivesEveryPhysicalKeyItsNumber)
{
    // In the order of the USB usage table, from A on.
    const std::string_view characters = "abcdefghijklmnopqrstuvwxyz1234567890\r\x1B\x7F\t -=[]\\\\;'`,./";
    // Carries on from the slash, with Caps Lock as the next usage. The order is the test, so an
    // entry added or dropped shifts all that follow. The 0 stands for a usage that gives no key.
    const int specials[] = {
        KEY_CAPSLOCK,   KEY_F1,
        KEY_F2,         KEY_F3,
        KEY_F4,         KEY_F5,
        KEY_F6,         KEY_F7,
        KEY_F8,         KEY_F9,
        KEY_F10,        KEY_F11,
        KEY_F12,        KEY_KP_STAR,
        KEY_SCRLCK,     KEY_PAUSE,
        KEY_INS,        KEY_HOME,
        KEY_PGUP,       KEY_DEL,
        KEY_END,        KEY_PGDN,
        KEY_RIGHTARROW, KEY_LEFTARROW,
        KEY_DOWNARROW,  KEY_UPARROW,
        KEY_NUMLOCK,    KEY_KP_SLASH,
        KEY_KP_STAR,    KEY_KP_MINUS,
        KEY_KP_PLUS,    KEY_KP_ENTER,
        KEY_KP_END,     KEY_KP_DOWNARROW,
        KEY_KP_PGDN,    KEY_KP_LEFTARROW,
        KEY_KP_5,       KEY_KP_RIGHTARROW,
        KEY_KP_HOME,    KEY_KP_UPARROW,
        KEY_KP_PGUP,    KEY_KP_INS,
        KEY_KP_DEL,     0,
        KEY_POPUPMENU,
    };
    // Without this, keypad Enter, for one, would come back as KEY_ENTER and fail the table.
    cl_keypad.value = 1;

    int usage = SDL_SCANCODE_A;
    for (const char character : characters)
        EXPECT_EQ(KeyOf(usage++), character);
    for (const int key : specials)
        EXPECT_EQ(KeyOf(usage++), key);

    usage = SDL_SCANCODE_LCTRL;
    // Left modifiers come first, then right. Both sides share one number, except for the two
    // Windows keys.
    for (const int key : {KEY_CTRL, KEY_SHIFT, KEY_ALT, KEY_LWINKEY, KEY_CTRL, KEY_SHIFT, KEY_ALT, KEY_RWINKEY})
        EXPECT_EQ(KeyOf(usage++), key);
}

TEST(KeyMap, WithoutTheKeypadSettingItsTwinsActAsMainKeys)
{
    // The setting does not touch the whole keypad: 8 and the star keep their keypad numbers.
    EXPECT_EQ(KeyOf(SDL_SCANCODE_KP_ENTER), KEY_ENTER);
    EXPECT_EQ(KeyOf(SDL_SCANCODE_KP_DIVIDE), '/');
    EXPECT_EQ(KeyOf(SDL_SCANCODE_NUMLOCKCLEAR), KEY_PAUSE);
    EXPECT_EQ(KeyOf(SDL_SCANCODE_KP_8), KEY_KP_UPARROW);
    EXPECT_EQ(KeyOf(SDL_SCANCODE_KP_MULTIPLY), KEY_KP_STAR);
}
