// The network driver for remote peers, on top of the LAN drivers.
#pragma once

#include "net/driver.h"

extern const NetDriver DATAGRAM_DRIVER;

// Those that work.
std::span<LanDriver> Datagram_LanDrivers();
