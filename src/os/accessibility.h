// The key gestures, such as Shift pressed five times, that switch the desktop's typing aids on and off.
// Needs the window; only X11 lets a program reach them.
#pragma once

#include <optional>

namespace os {

struct AccessibilityKeys {
    bool gestures;   // the gestures are heeded
    bool aid_in_use; // sticky, slow or bounce keys are on
};
std::optional<AccessibilityKeys> ReadAccessibilityKeys();

// Nothing is stored in the user's settings.
void EnableAccessibilityGestures(bool enable);

} // namespace os
