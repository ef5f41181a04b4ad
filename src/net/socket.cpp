/*
 * Keeps the connection records on two linked lists, active and free, and moves a record between
 * them as connections come and go.
 */
#include "net/socket.h"

#include "foundation/memory.h"
#include "foundation/text.h"
#include "host/host.h"
#include "net/driver.h"
#include "server/server.h"

#include <utility>

KSocket* net_activesockets;
KSocket* net_freesockets;

namespace {

void PushFree(KSocket& sock)
{
    sock.disconnected = true;
    sock.next = std::exchange(net_freesockets, &sock);
}

} // namespace

void NET_AllocKSockets(int count)
{
    for (KSocket& sock : Hunk_AllocArray<KSocket>(count, "ksocket"))
        PushFree(sock);
}

KSocket* NET_NewKSocket()
{
    if (!net_freesockets || net_activeconnections >= svs.maxclients)
        return nullptr;

    KSocket& sock = *std::exchange(net_freesockets, net_freesockets->next);
    // Must follow the unlinking above, since it wipes `next` as well; it also clears the
    // disconnected mark.
    sock = {};
    sock.next = std::exchange(net_activesockets, &sock);
    sock.connect_time = sock.last_message_time = net_time;
    sock.connect_host_time = host_time;
    sock.driver = net_driverlevel;
    sock.can_send = true;
    COM_CopyString(sock.address, "UNSET ADDRESS");
    return &sock;
}

void NET_FreeKSocket(KSocket& sock)
{
    // Walks the pointers that lead to records rather than the records, so that unlinking the first
    // needs no special case.
    KSocket** link = &net_activesockets;
    while (*link && *link != &sock)
        link = &(*link)->next;
    if (!*link)
        Sys_Error("NET_FreeKSocket: not active\n");

    *link = sock.next;
    PushFree(sock);
}
