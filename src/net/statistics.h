// Counts of the traffic with remote peers, and the command that shows them.
#pragma once

struct NetStatistics {
    unsigned unreliable_messages_sent;
    unsigned unreliable_messages_received;
    unsigned messages_sent;
    unsigned messages_received;
    unsigned packets_sent;
    unsigned packets_resent;
    unsigned packets_received;
    unsigned received_duplicate_count;
    unsigned short_packet_count;
    unsigned dropped_datagrams;
};

extern NetStatistics net_stats;

// Without an argument the counts; with an address, or "*" for all, the state of connections.
void NET_Stats_f();
