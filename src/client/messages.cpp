/*
 * Fetches server messages into the shared net_message, from the demo or the connection, and
 * records the live ones. During a long load CL_KeepaliveMessage empties the connection and now and
 * then sends a nop. As that reuses net_message, SuspendedMessage puts the half-parsed message and
 * its read position back afterwards.
 */
#include "client/messages.h"

#include "client/client.h"
#include "client/demo.h"
#include "client/demo_record.h"
#include "foundation/console.h"
#include "host/errors.h"
#include "server/server.h"
#include "sys/clock.h"

#include <algorithm>

namespace {

constexpr double KEEPALIVE_INTERVAL = 5;

Received GetLiveMessage()
{
    for (;;) {
        const Received result = NET_GetMessage(cls.netcon);
        if (result != Received::Reliable && result != Received::Unreliable)
            return result;
        // A message that is a lone nop ends here, so neither the parser nor a recorded demo gets
        // to see it.
        if (net_message.cursize == 1 && net_message.data[0] == svc_nop) {
            Con_Printf("<-- server to client keepalive\n");
            continue;
        }
        CL_WriteDemoMessage(net_message.contents());
        return result;
    }
}

// Before the client has answered the greeting, the server has nothing to say but that it is still there.
void DrainKeepalives()
{
    const SuspendedMessage suspended;
    for (;;) {
        switch (CL_GetMessage()) {
        case Received::Nothing: return;
        case Received::Error: Host_Error("CL_KeepaliveMessage: CL_GetMessage failed");
        case Received::Reliable: Host_Error("CL_KeepaliveMessage: received a message");
        case Received::Unreliable:
            if (net_message.cursize == 0 || net_message.data[0] != svc_nop)
                Host_Error("CL_KeepaliveMessage: datagram wasn't a nop");
        }
    }
}

} // namespace

Received CL_GetMessage()
{
    if (!cls.demoplayback)
        return GetLiveMessage();
    // The pause is tested first, so a paused demo is not read any further. What a demo yields
    // counts as reliable.
    return !(cl.paused & PAUSED_LOCALLY) && CL_ReadDemoMessage() ? Received::Reliable : Received::Nothing;
}

void CL_KeepaliveMessage()
{
    if (sv.active || cls.demoplayback)
        return;
    // Comes before the interval test, so that incoming messages are taken in on each call, not
    // just when a nop is due.
    DrainKeepalives();

    static double last_sent;
    const double now = Sys_Seconds();
    if (now - last_sent < KEEPALIVE_INTERVAL || !NET_CanSendMessage(cls.netcon))
        return;
    last_sent = now;

    Con_Printf("--> client to server keepalive\n");
    // With no room for a nop, the data already waiting is sent without one.
    if (cls.message.room() > 0)
        MSG_WriteByte(cls.message, clc_nop);
    NET_SendMessage(cls.netcon, cls.message);
    SZ_Clear(cls.message);
}

SuspendedMessage::SuspendedMessage() : size_(net_message.cursize), readcount_(msg_readcount), badread_(msg_badread)
{
    // Only the bytes in use are copied; the size stored here tells the destructor how many to put
    // back.
    std::copy_n(net_message.data, size_, bytes_);
}

SuspendedMessage::~SuspendedMessage()
{
    std::copy_n(bytes_, size_, net_message.data);
    net_message.cursize = size_;
    msg_readcount = readcount_;
    msg_badread = badread_;
}

void CL_CheckRead()
{
    if (msg_badread)
        Host_Error("CL_ParseServerMessage: Bad server message");
}

void CL_RequireWorld(const char* message_name)
{
    if (!cl.worldmodel)
        Host_Error("CL_ParseServerMessage: %s without a level", message_name);
}
