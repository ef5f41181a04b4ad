// The server's answers to control requests: queries, remote commands and new connections.
#pragma once

#include "net/driver.h"

// Serves one waiting request; returns the new connection when it was a connect request and is accepted.
KSocket* Datagram_HandleControlRequest(LanDriver& lan);
