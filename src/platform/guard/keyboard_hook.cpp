// The guard that swallows the two system keys and the menu key, and takes the whole keyboard in fullscreen.
#include "foundation/console.h"
#include "os/events.h"
#include "platform/key_map.h"
#include "platform/system_keys.h"
#include "platform/video.h"
#include "ui/key_numbers.h"

namespace {

bool in_winkeyhook_installed;

bool IN_WinKeyHookProc(os::ScanCode scancode)
{
    const int key = IN_MapKey(scancode);
    return vid_appactive && (key == KEY_LWINKEY || key == KEY_RWINKEY || key == KEY_POPUPMENU);
}

void IN_SetWinKeyHook(bool restore)
{
    const bool install = !restore;
    os::GrabKeyboard(install && VID_IsFullscreen());
    if (install == in_winkeyhook_installed)
        return;

    in_winkeyhook_installed = install;
    os::SetKeyFilter(install ? IN_WinKeyHookProc : nullptr);
    Con_DevPrintf("Windows and context menu key %s\n", install ? "disabled" : "enabled");
}

} // namespace

void IN_DisableSystemKeys()
{
    IN_SetWinKeyHook(false);
}

void IN_RestoreSystemKeys()
{
    IN_SetWinKeyHook(true);
}
