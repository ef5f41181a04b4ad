// IPv4 addresses as text, and how they compare.
#pragma once

#include "os/udp.h"

#include <cstdint>
#include <optional>

using NetAddress = os::UdpAddress;

enum class AddressMatch { Different, SameMachine, Same };

// From worst to best, as the address to tell others.
enum class AddressClass { Invalid, LocalNetwork, Internet };

// "a.b.c.d" and "a.b.c.d:port", as temporary texts.
const char* WINS_IpToString(std::uint32_t ip);
const char* WINS_AddrToString(NetAddress address);

// Exactly "a.b.c.d".
std::optional<std::uint32_t> WINS_ParseIp(const char* text);

// The last one to four numbers of an address and an optional ":port"; what the text lacks comes from `defaults`.
std::optional<NetAddress> WINS_ParsePartialAddress(const char* text, NetAddress defaults);

AddressMatch WINS_AddrCompare(NetAddress a, NetAddress b);
AddressClass WINS_ClassifyAddress(std::uint32_t ip);
