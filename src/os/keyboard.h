// Physical keys, and who gets them first: the game or the desktop.
#pragma once

#include <cstdint>

namespace os {

// A key's place on a PC keyboard, whatever the user's layout prints on it. Code 0 is an unknown key.
struct ScanCode {
    uint8_t code;
    bool extended; // tells apart the keys that share a code, as the grey arrows and the keypad do
};

// From the key's number in the USB keyboard usage table.
ScanCode ScanCodeOfUsage(int usage);

// While the window has the keyboard, the desktop's own shortcuts are off, but for Alt+Tab in fullscreen.
void GrabKeyboard(bool grab);

} // namespace os
