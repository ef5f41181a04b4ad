// Where the server's messages come from, and reading their fields safely.
#pragma once

#include "net/net.h"

// The next message, from the demo or from the connection, into net_message. It is recorded on the way.
Received CL_GetMessage();

// Keeps a remote connection alive during a long load. Does not disturb the message being parsed.
void CL_KeepaliveMessage();

// While one of these lives, net_message may be used for something else; afterwards reading goes on where it was.
class SuspendedMessage {
public:
    SuspendedMessage();
    ~SuspendedMessage();
    SuspendedMessage(const SuspendedMessage&) = delete;
    SuspendedMessage& operator=(const SuspendedMessage&) = delete;

private:
    uint8_t bytes_[NET_MAXMESSAGE];
    int size_;
    int readcount_;
    bool badread_;
};

// A Host_Error when a read has run past the message's end. To be called before a value read is used as an index.
void CL_CheckRead();

// A Host_Error unless a level is loaded.
void CL_RequireWorld(const char* message_name);
