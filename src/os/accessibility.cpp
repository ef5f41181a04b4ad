/*
 * Reads and switches the X server's AccessX key gestures through the XKB extension. Without a
 * display connection, reading gives nothing and switching does nothing.
 */
#include "os/accessibility.h"

#include "os/native_window.h"

#include <X11/XKBlib.h>

namespace os {

std::optional<AccessibilityKeys> ReadAccessibilityKeys()
{
    Display* display = X11Window().display;
    XkbDescPtr keyboard = display ? XkbGetMap(display, 0, XkbUseCoreKbd) : nullptr;
    if (!keyboard)
        return std::nullopt;

    std::optional<AccessibilityKeys> keys;
    if (XkbGetControls(display, XkbControlsEnabledMask, keyboard) == Success) {
        constexpr unsigned AIDS = XkbStickyKeysMask | XkbSlowKeysMask | XkbBounceKeysMask;
        const unsigned enabled = keyboard->ctrls->enabled_ctrls;
        keys = {.gestures = (enabled & XkbAccessXKeysMask) != 0, .aid_in_use = (enabled & AIDS) != 0};
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return keys;
}

void EnableAccessibilityGestures(bool enable)
{
    if (Display* display = X11Window().display) {
        // The mask names the one control to touch and the last argument its new state, so sticky,
        // slow and bounce keys stay as they are.
        XkbChangeEnabledControls(display, XkbUseCoreKbd, XkbAccessXKeysMask, enable ? XkbAccessXKeysMask : 0);
        XFlush(display);
    }
}

} // namespace os
