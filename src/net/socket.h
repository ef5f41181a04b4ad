// The record of one connection, and the pool that the drivers take such records from.
#pragma once

#include "net/address.h"

#include <cstdint>

struct LanDriver;

constexpr int NET_MAXMESSAGE = 8192; // the longest reliable message
constexpr int NET_NAMELEN = 64;      // room for an address as text

// What program is at the other end. A peer may announce any other number.
enum PeerKind : std::uint8_t {
    PEER_OTHER = 0,
    PEER_HOLVARIN = 1, // of this engine's family: sends 16-bit view angles
    PEER_BLAVIK = 2,   // the Blavik proxy
};

struct KSocket {
    KSocket* next; // in the active or the free list

    double connect_time;      // net_time when the record was taken
    double connect_host_time; // host_time at that moment
    double last_message_time;
    double last_send_time; // of the last reliable chunk

    bool disconnected;
    bool can_send;  // a new reliable message may be sent
    bool send_next; // the next chunk of the reliable message is due

    int driver;
    LanDriver* landriver;
    int socket;
    KSocket* driver_data;        // loopback: the other end
    std::int32_t connection_tag; // names the connection in a recording

    std::uint32_t ack_sequence;
    std::uint32_t send_sequence;
    std::uint32_t unreliable_send_sequence;
    int send_message_length; // bytes not yet acknowledged
    std::uint8_t send_message[NET_MAXMESSAGE];

    std::uint32_t receive_sequence;
    std::uint32_t unreliable_receive_sequence;
    int receive_message_length;
    std::uint8_t receive_message[NET_MAXMESSAGE]; // the chunks so far; loopback: the queue of messages

    NetAddress addr;
    char address[NET_NAMELEN];

    PeerKind peer_kind;
    std::uint8_t peer_version; // times ten
    std::uint8_t peer_flags;
    bool adopt_address; // the peer's first packet tells which port it has moved to
};

extern KSocket* net_activesockets;
extern KSocket* net_freesockets;

// Puts the whole pool on the hunk; it never grows.
void NET_AllocKSockets(int count);

// A fresh record for the driver being called; null when none is free or the server is full.
KSocket* NET_NewKSocket();
void NET_FreeKSocket(KSocket& sock);
