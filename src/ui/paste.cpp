/*
 * Turns Control+V into the clipboard's text, cut before the first line break or backspace.
 */
#include "ui/paste.h"

#include "os/clipboard.h"
#include "os/events.h"

std::optional<std::string> Key_PastedText(int key)
{
    if ((key != 'v' && key != 'V') || !os::IsControlHeld())
        return std::nullopt;

    const std::optional<std::string> text = os::ClipboardText();
    if (!text)
        return std::nullopt;
    return text->substr(0, text->find_first_of("\n\r\b"));
}
