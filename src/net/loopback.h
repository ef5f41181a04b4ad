// The driver between a client and the server in the same process: two records that write into each other's queue.
#pragma once

#include "net/driver.h"

constexpr const char* LOOP_HOST = "local"; // the one name that it connects to

extern const NetDriver LOOP_DRIVER;

// Whether this is the server's connection to the local client.
bool Loop_IsServerEnd(const KSocket& sock);

// Whether this is the server's end of a connection that the local client has left.
bool Loop_IsAbandoned(const KSocket& sock);
