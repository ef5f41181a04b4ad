// Ctrl+V in the line editors.
#pragma once

#include <optional>
#include <string>

// The first line of the clipboard when the key asks for it; otherwise nothing, and the key is one like any other.
std::optional<std::string> Key_PastedText(int key);
