#include "os/typing.h"

#include <SDL.h>

#include <cctype>
#include <optional>
#include <string_view>

namespace os {
namespace {

bool accent_pending = false; // the last character key typed nothing, as a dead key does

// The last character of a UTF-8 text, if Latin-1 has it.
char LastCharacter(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto last = static_cast<unsigned char>(text.back());
    if (last < 0x80)
        return text.back();

    const int lead = text.size() > 1 ? static_cast<unsigned char>(text[text.size() - 2]) : 0;
    return lead == 0xC2 || lead == 0xC3 ? static_cast<char>((lead & 0x03) << 6 | (last & 0x3F)) : '\0';
}

// What a press types follows it as an event of its own.
std::optional<char> TakeTypedText()
{
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_TEXTINPUT) != 1 || next.type != SDL_TEXTINPUT)
        return std::nullopt;
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return LastCharacter(next.text.text);
}

bool IsCharacterKey(SDL_Scancode place)
{
    return (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_0) ||
           (place >= SDL_SCANCODE_SPACE && place <= SDL_SCANCODE_SLASH);
}

// The character printed on the key. With Shift, only a letter's is known.
char KeyCapCharacter(const SDL_Keysym& key)
{
    if (key.sym < ' ' || key.sym > '~')
        return '\0';

    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool caps_lock = (key.mod & KMOD_CAPS) != 0;
    if (std::islower(key.sym))
        return static_cast<char>(shift != caps_lock ? std::toupper(key.sym) : key.sym);
    return shift ? '\0' : static_cast<char>(key.sym);
}

} // namespace

// The console's key is a dead key in many layouts. The key after it must not be lost, whether X11 swallows it or makes
// a letter of the two that Latin-1 lacks.
char TakeTypedCharacter(const SDL_Keysym& key)
{
    const std::optional<char> text = TakeTypedText();
    const char typed = text.value_or('\0');
    const bool modifier = key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI;
    if (modifier)
        return typed;

    const bool should_type = IsCharacterKey(key.scancode) && !(key.mod & (KMOD_CTRL | KMOD_GUI));
    const bool lost = accent_pending && should_type && typed == '\0';
    accent_pending = should_type && !text && !lost;
    return lost ? KeyCapCharacter(key) : typed;
}

} // namespace os
