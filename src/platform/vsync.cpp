/*
 * Delays changes of the swap interval until the next buffer swap. A change of vid_vsync or of the
 * window only raises a flag, and VID_SwapBuffers acts on it once.
 */
#include "platform/vsync.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "os/gl_context.h"
#include "platform/video.h"

#include <utility>

Cvar vid_vsync{.name = "vid_vsync", .string = "1", .archive = true};

namespace {

// Stays false with -noswapctrl, so the swap interval is then never touched.
bool has_swap_control;
bool vid_vsync_pending;

} // namespace

void VID_InitVsync()
{
    Cvar_RegisterVariable(vid_vsync, VID_VsyncChanged);
    VID_VsyncChanged();

    if (COM_CheckParm("-noswapctrl")) {
        Con_Warning("Vertical sync disabled at command line\n");
        return;
    }
    has_swap_control = os::HasSwapControl();
    if (has_swap_control)
        Con_Success("Vsync control extensions found\n");
    else
        Con_Warning("Vertical sync not supported (extension not found)\n");
}

void VID_VsyncChanged()
{
    vid_vsync_pending = true;
}

// The flag is cleared even when the interval cannot be set, so one request is considered at a
// single swap only.
void VID_SwapBuffers()
{
    // An empty vid_vsync leaves the choice to the driver.
    if (std::exchange(vid_vsync_pending, false) && has_swap_control && vid_vsync.string[0])
        os::SetSwapInterval(vid_vsync.value != 0 ? 1 : 0);
    os::SwapBuffers();
}
