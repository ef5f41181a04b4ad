// The one range of addresses that may not connect.
#pragma once

#include "net/address.h"

bool NET_IsBanned(NetAddress address);
void NET_Ban_f();
