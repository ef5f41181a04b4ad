// The client's side of connecting to a remote server.
#pragma once

#include "net/driver.h"

#include <string>

// Returns the name in "name:port", and makes the port, or else the default one, the host_port.
std::string Datagram_ParseHostPort(const char* host);

// Blocks until the server has answered, or has been asked three times. A failure is printed and gives null.
KSocket* Datagram_ConnectLan(LanDriver& lan, const char* host);
