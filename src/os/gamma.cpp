// SDL's own gamma calls go through X11 colour maps, which today's servers ignore, and cannot read a calibration.
#include "os/gamma.h"

#include "os/native_window.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace os {
namespace {

using NativeRamp = std::unique_ptr<XRRCrtcGamma, decltype(&XRRFreeGamma)>;

// A controller with two ramps of the same size: the one that SaveDesktopGamma found, kept
// untouched, and one that SetGammaRamp overwrites.
struct Monitor {
    RRCrtc controller;
    NativeRamp desktop;
    NativeRamp game;
};

// While this is empty, the other calls send no ramps.
std::vector<Monitor> monitors;

bool OffersRamps(Display* display)
{
    int unused = 0;
    // An X server inside a Wayland session takes ramps, and shows nothing of them.
    if (XQueryExtension(display, "XWAYLAND", &unused, &unused, &unused))
        return false;

    int major = 0;
    int minor = 0;
    // XRRGetScreenResourcesCurrent needs RandR 1.3: 1.2 is refused, 1.3 and 2.0 pass.
    return XRRQueryExtension(display, &unused, &unused) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || minor >= 3);
}

// Stretches the 256 levels over the monitor's number of them.
void Resample(const uint16_t (&levels)[256], unsigned short* out, int size)
{
    for (int i = 0; i < size; ++i) {
        const double position = i * 255.0 / (size - 1);
        // Capped so that below + 1 stays in the array. With 1024 entries, i = 1023 gives position
        // 255, below 254 and a fraction of 1, hence exactly levels[255].
        const int below = std::min(static_cast<int>(position), 254);
        out[i] = static_cast<unsigned short>(levels[below] + (levels[below + 1] - levels[below]) * (position - below));
    }
}

// The member pointer picks which of the two ramps goes to the monitors.
void Show(NativeRamp Monitor::*ramp)
{
    Display* display = X11Window().display;
    if (!display)
        return;
    for (const Monitor& monitor : monitors)
        XRRSetCrtcGamma(display, monitor.controller, (monitor.*ramp).get());
    // Xlib buffers requests; without a flush the change could wait for some later call.
    XFlush(display);
}

} // namespace

// Call it before the first SetGammaRamp, since the ramps in effect now are taken for the
// desktop's.
bool SaveDesktopGamma()
{
    const X11Handles x11 = X11Window();
    if (!x11.display || !OffersRamps(x11.display))
        return false;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(x11.display, x11.window);
    if (!resources)
        return false;

    for (int i = 0; i < resources->ncrtc; ++i) {
        NativeRamp desktop(XRRGetCrtcGamma(x11.display, resources->crtcs[i]), XRRFreeGamma);
        // Resample divides by size - 1, so a ramp needs at least two entries.
        if (!desktop || desktop->size < 2)
            continue;
        NativeRamp game(XRRAllocGamma(desktop->size), XRRFreeGamma);
        if (game)
            monitors.push_back({resources->crtcs[i], std::move(desktop), std::move(game)});
    }
    XRRFreeScreenResources(resources);
    return !monitors.empty();
}

void SetGammaRamp(const uint16_t (&ramp)[3][256])
{
    for (const Monitor& monitor : monitors) {
        const XRRCrtcGamma& game = *monitor.game;
        Resample(ramp[0], game.red, game.size);
        Resample(ramp[1], game.green, game.size);
        Resample(ramp[2], game.blue, game.size);
    }
    Show(&Monitor::game);
}

// The game's ramps are kept, but showing them again takes another SetGammaRamp.
void RestoreDesktopGamma()
{
    Show(&Monitor::desktop);
}

} // namespace os
