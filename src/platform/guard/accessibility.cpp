// The guard that leaves every key alone, and switches off the gestures that turn the desktop's typing aids on.
#include "os/accessibility.h"
#include "foundation/console.h"
#include "platform/system_keys.h"

namespace {

bool in_accessibility_saved;
std::optional<os::AccessibilityKeys> startup_keys;

void IN_SetAccessibilityKeys(bool restore)
{
    if (!in_accessibility_saved) {
        in_accessibility_saved = true;
        startup_keys = os::ReadAccessibilityKeys();
        Con_DevPrintf("Accessibility key startup settings saved\n");
    }

    // Whoever relies on an aid keeps the gestures that control it.
    if (startup_keys && !startup_keys->aid_in_use)
        os::EnableAccessibilityGestures(restore && startup_keys->gestures);
    Con_DevPrintf("Accessibility keys %s\n", restore ? "enabled" : "disabled");
}

} // namespace

void IN_DisableSystemKeys()
{
    IN_SetAccessibilityKeys(false);
}

void IN_RestoreSystemKeys()
{
    IN_SetAccessibilityKeys(true);
}
