// The header of every datagram. Unlike the game's messages, it is big-endian.
//
// The first word holds the flags and the length, header included. A second word, which control packets lack, holds
// the sequence number.
#pragma once

#include "foundation/byte_order.h"
#include "net/protocol.h"

#include <cstdint>
#include <cstring>

constexpr std::uint32_t PACKET_LENGTH_MASK = 0x0000ffff;
constexpr std::uint32_t PACKET_FLAG_RELIABLE = 0x00010000; // a chunk of a reliable message
constexpr std::uint32_t PACKET_FLAG_ACK = 0x00020000;
constexpr std::uint32_t PACKET_FLAG_EOM = 0x00080000; // the last chunk
constexpr std::uint32_t PACKET_FLAG_UNRELIABLE = 0x00100000;
constexpr std::uint32_t PACKET_FLAG_CONTROL = 0x80000000;

constexpr int PACKET_WORD = 4;
constexpr int NET_HEADERSIZE = 2 * PACKET_WORD;
constexpr int NET_DATAGRAMSIZE = NET_HEADERSIZE + MAX_DATAGRAM;

inline std::uint32_t Packet_ReadWord(const std::uint8_t* bytes)
{
    std::int32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return std::uint32_t(BigLong(word));
}

inline void Packet_WriteWord(std::uint8_t* bytes, std::uint32_t value)
{
    const std::int32_t word = BigLong(std::int32_t(value));
    std::memcpy(bytes, &word, sizeof word);
}
