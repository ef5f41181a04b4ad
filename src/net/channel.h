// Messages over datagrams. A reliable message goes out in chunks, each resent until it is acknowledged;
// an unreliable one is a single numbered packet that may be lost.
#pragma once

#include "net/net.h"

Sent Datagram_SendMessage(KSocket& sock, const Sizebuf& message);
Sent Datagram_SendUnreliableMessage(KSocket& sock, const Sizebuf& message);

// These two also send the chunk that is due.
bool Datagram_CanSendMessage(KSocket& sock);
Received Datagram_GetMessage(KSocket& sock);
