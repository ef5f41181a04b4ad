/*
 * Passes plain text to and from SDL's clipboard, calling SDL only while the display is open.
 */
#include "os/clipboard.h"

#include "os/display.h"

#include <SDL.h>

namespace os {

void SetClipboardText(const char* text)
{
    if (IsDisplayOpen())
        SDL_SetClipboardText(text);
}

std::optional<std::string> ClipboardText()
{
    char* native = IsDisplayOpen() ? SDL_GetClipboardText() : nullptr;
    if (!native)
        return std::nullopt;
    std::string text = native;
    // SDL allocated the text, so SDL must free it.
    SDL_free(native);
    return text;
}

} // namespace os
