// Asking the local network for servers, and entering their answers in the host cache.
#pragma once

#include "net/driver.h"

// Takes the answers that have arrived; with `broadcast`, asks first.
void Datagram_SearchLan(LanDriver& lan, bool broadcast);
