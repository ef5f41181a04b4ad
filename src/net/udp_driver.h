// The UDP driver: the sockets under the datagram protocol, and the machine's own address.
#pragma once

#include <cstdint>

struct LanDriver;

extern const LanDriver WINS_DRIVER;

extern bool tcpip_available;
extern char local_tcpip_address[16]; // "INADDR_ANY" until an address has been chosen
extern std::uint32_t blavik_address; // from -blavik; 0 when there is none
