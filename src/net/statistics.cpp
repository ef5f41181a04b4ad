/*
 * Prints the traffic counters, or the sequence numbers of single connections, for a console
 * command. The argument selects between the two, and connections are found by walking both socket
 * lists.
 */
#include "net/statistics.h"

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "net/socket.h"

NetStatistics net_stats;

namespace {

void PrintCounts()
{
    const struct {
        const char* label;
        unsigned count;
    } rows[] = {
        {"unreliable messages sent", net_stats.unreliable_messages_sent},
        {"unreliable messages recv", net_stats.unreliable_messages_received},
        {"reliable messages sent", net_stats.messages_sent},
        {"reliable messages received", net_stats.messages_received},
        {"packetsSent", net_stats.packets_sent},
        {"packetsReSent", net_stats.packets_resent},
        {"packetsReceived", net_stats.packets_received},
        {"receivedDuplicateCount", net_stats.received_duplicate_count},
        {"shortPacketCount", net_stats.short_packet_count},
        {"droppedDatagrams", net_stats.dropped_datagrams},
    };
    for (const auto& [label, count] : rows)
        Con_Printf("%-26s = %u\n", label, count);
}

void PrintSocket(const KSocket& sock)
{
    // The flag says whether a new reliable message may be sent; the two sequences are those of the
    // reliable messages, not the unreliable ones.
    Con_Printf("canSend = %4u   \n", sock.can_send);
    Con_Printf("sendSeq = %4u   ", sock.send_sequence);
    Con_Printf("recvSeq = %4u   \n", sock.receive_sequence);
    Con_Printf("\n");
}

} // namespace

void NET_Stats_f()
{
    if (Cmd_Argc() < 2) {
        PrintCounts();
        return;
    }

    const std::string_view wanted = Cmd_Argv(1);
    // The active list comes first because a freed record keeps its address: after a reconnect from
    // the same address, the live connection is the one found.
    for (const KSocket* list : {net_activesockets, net_freesockets}) {
        for (const KSocket* sock = list; sock; sock = sock->next) {
            if (wanted == "*") {
                PrintSocket(*sock);
            } else if (COM_EqualNoCase(wanted, sock->address)) {
                // An address shows one record, the first that matches, while "*" goes through both
                // lists.
                PrintSocket(*sock);
                return;
            }
        }
    }
}
