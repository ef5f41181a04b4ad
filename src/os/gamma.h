// The gamma ramps of the monitors. Needs the window; only X11 offers them.
#pragma once

#include <cstdint>

namespace os {

// False when the ramps cannot be changed; the other two calls then do nothing.
bool SaveDesktopGamma();

void SetGammaRamp(const uint16_t (&ramp)[3][256]);

// Every monitor gets back the very ramp that it had, in its own resolution.
void RestoreDesktopGamma();

} // namespace os
