// The IP log's store: a ring that forgets its oldest entry, and through the same entries a search tree by address.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

struct IPLogRecord {
    std::int32_t addr;
    std::array<char, 16> name; // NUL from the end of the text on

    auto operator<=>(const IPLogRecord&) const = default;
};

// The links are slot numbers rather than pointers, which keeps an entry at 32 bytes.
struct IPLogEntry : IPLogRecord {
    std::int32_t parent;
    std::int32_t children[2]; // equal or smaller addresses, larger addresses
};

extern int iplog_size; // slots of the ring; 0 while the log is off

// Starts an empty log. A full ring keeps one of its slots free.
void IPLog_UseSlots(std::span<IPLogEntry> slots);

// Ignores a record that it has. An address with too many names loses its oldest.
void IPLog_AddRecord(const IPLogRecord& record);

std::vector<IPLogRecord> IPLog_RecordsAt(std::int32_t addr);
std::vector<IPLogRecord> IPLog_RecordsByAddress();
std::vector<IPLogRecord> IPLog_RecordsOldestFirst();
