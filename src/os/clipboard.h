// The desktop's clipboard, as plain text. Out of reach while the display is closed.
#pragma once

#include <optional>
#include <string>

namespace os {

void SetClipboardText(const char* text);

// Nothing when the clipboard is out of reach; an empty text when it holds none.
std::optional<std::string> ClipboardText();

} // namespace os
