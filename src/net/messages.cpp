// Sending and receiving on a connection: the driver does the work; here it is timed, counted and recorded.
#include "foundation/console.h"
#include "host/clients.h"
#include "net/driver.h"
#include "net/statistics.h"
#include "net/vcr.h"
#include "net/vcr_player.h"
#include "server/server.h"
#include "sys/clock.h"

#include <string_view>

namespace {

// Only remote connections are counted and can time out. During a replay VCR_DRIVER sits in the
// loopback slot, so replayed connections do not pass this test.
bool IsRemote(const KSocket& sock)
{
    return sock.driver != DRIVER_LOOPBACK;
}

// A null connection fails silently; only a closed one is reported.
bool CheckOpen(const KSocket* sock, const char* caller)
{
    if (sock && sock->disconnected)
        Con_Printf("%s: disconnected socket\n", caller);
    return sock && !sock->disconnected;
}

bool HasTimedOut(const KSocket& sock)
{
    const double silence = net_time - sock.last_message_time;
    if (silence > net_messagetimeout.value)
        return true;

    // The shorter limit applies only to the client that the server is handling at the moment, and
    // only while it still has its initial name. With the default settings, 15 seconds of silence
    // end such a connection, but a named player's lasts up to 300.
    return silence > net_connecttimeout.value && sv.active && host_client && host_client->netconnection == &sock &&
           std::string_view(host_client->name) == "unconnected";
}

Received Receive(KSocket& sock)
{
    // The clock is read first because net_time becomes the time of the last message below.
    NET_SetTime();
    const Received result = net_drivers[sock.driver].GetMessage(sock);
    // The comparison leaves out Error as well as Nothing, so neither postpones a time-out.
    if (IsRemote(sock) && result > Received::Nothing) {
        sock.last_message_time = net_time;
        (result == Received::Reliable ? net_stats.messages_received : net_stats.unreliable_messages_received)++;
    }
    return result;
}

using SendOperation = Sent (*NetDriver::*)(KSocket&, const Sizebuf&);

// The operation selects one of the driver's function pointers, which lets both kinds of message
// share the checks, the counting and the recording.
Sent Send(KSocket* sock, const Sizebuf& message, SendOperation operation, unsigned& counter)
{
    if (!CheckOpen(sock, "NET_SendMessage"))
        return Sent::Error;

    NET_SetTime();
    const Sent result = (net_drivers[sock->driver].*operation)(*sock, message);
    // Dropped messages and errors are not counted as sent.
    if (IsRemote(*sock) && result == Sent::Ok)
        counter++;
    VCR_RecordResult(VcrOp::SendMessage, *sock, int(result));
    return result;
}

// How far NET_SendToAll has got with one client.
enum class Delivery { Done, Unsent, Unacknowledged };

// Done means that there is nothing to wait for, which also covers empty slots and closed
// connections.
Delivery StartDelivery(const Client& client, const Sizebuf& message)
{
    KSocket* sock = client.netconnection;
    if (!client.active || !sock || sock->disconnected)
        return Delivery::Done;

    // A replay's connections were remote when they were recorded.
    if (IsRemote(*sock) || vcr_mode == VcrMode::Playback)
        return Delivery::Unsent;

    // The local client cannot acknowledge anything while we wait.
    NET_SendMessage(sock, message);
    return Delivery::Done;
}

// Moves one client on by at most one step. The ability to send means two things: for an Unsent
// client that the message can go out, and for an Unacknowledged one that it has arrived. A client
// is therefore Done after it was able to send twice.
Delivery AdvanceDelivery(Delivery delivery, KSocket& sock, const Sizebuf& message)
{
    if (!NET_CanSendMessage(&sock)) {
        // Only to let acknowledgements in. Time-outs are left to the server, which also frees the slot.
        VCR_RecordResult(VcrOp::GetMessage, sock, int(Receive(sock)));
        return delivery;
    }
    if (delivery == Delivery::Unacknowledged)
        return Delivery::Done;

    NET_SendMessage(&sock, message);
    return Delivery::Unacknowledged;
}

} // namespace

Received NET_GetMessage(KSocket* sock)
{
    if (!CheckOpen(sock, "NET_GetMessage"))
        return Received::Error;

    Received result = Receive(*sock);
    // A time-out is considered only when nothing arrived, so a late message still saves the
    // connection.
    if (result == Received::Nothing && IsRemote(*sock) && HasTimedOut(*sock)) {
        NET_Close(sock);
        result = Received::Error;
    }
    VCR_RecordResult(VcrOp::GetMessage, *sock, int(result));
    return result;
}

bool NET_CanSendMessage(KSocket* sock)
{
    if (!sock)
        return false;

    NET_SetTime();
    // The test of disconnected comes first, so a driver is not asked about a closed connection.
    const bool result = !sock->disconnected && net_drivers[sock->driver].CanSendMessage(*sock);
    VCR_RecordResult(VcrOp::CanSendMessage, *sock, result);
    return result;
}

Sent NET_SendMessage(KSocket* sock, const Sizebuf& message)
{
    return Send(sock, message, &NetDriver::SendMessage, net_stats.messages_sent);
}

Sent NET_SendUnreliableMessage(KSocket* sock, const Sizebuf& message)
{
    return Send(sock, message, &NetDriver::SendUnreliableMessage, net_stats.unreliable_messages_sent);
}

int NET_SendToAll(const Sizebuf& message, int seconds)
{
    // Zero is Delivery::Done, so slots that the loop does not visit count as finished.
    Delivery deliveries[MAX_SCOREBOARD] = {};
    for (const Client& client : SV_Clients())
        deliveries[SV_SlotNumber(client)] = StartDelivery(client, message);

    const double deadline = Sys_Seconds() + seconds;
    while (true) {
        // Counted afresh in each pass. The deadline is tested only after a full pass, so even with
        // zero seconds every waiting client gets one attempt.
        int open = 0;
        for (const Client& client : SV_Clients()) {
            Delivery& delivery = deliveries[SV_SlotNumber(client)];
            if (delivery != Delivery::Done)
                delivery = AdvanceDelivery(delivery, *client.netconnection, message);
            open += delivery != Delivery::Done;
        }

        // A replay gives up where the recorded run did.
        const bool patient =
            vcr_mode == VcrMode::Playback ? VCR_ComesNext(VcrOp::CanSendMessage) : Sys_Seconds() <= deadline;
        // The clients still open at this point are the ones that the caller is told were not
        // reached.
        if (open == 0 || !patient)
            return open;
        Sys_Sleep();
    }
}
