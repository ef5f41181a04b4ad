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
struct IPLogEntry {
    IPLogRecord record;
    std::int32_t parent;
    std::int32_t children[2]; // equal or smaller addresses, larger addresses
};

class NameRing {
public:
    static constexpr int MAX_NAMES_PER_ADDRESS = 64;

    NameRing() = default;
    // A full ring keeps one of its slots free.
    explicit NameRing(std::span<IPLogEntry> slots) : slots_(slots) {}

    bool HasStorage() const { return !slots_.empty(); }

    // Ignores a record that it has. An address with too many names loses its oldest.
    void Add(const IPLogRecord& record);

    std::vector<IPLogRecord> AtAddress(std::int32_t addr) const;
    std::vector<IPLogRecord> ByAddress() const;
    std::vector<IPLogRecord> OldestFirst() const;

private:
    static constexpr std::int32_t NONE = -1;

    // The link below `parent` on the way to an address; the root's link when there is no parent.
    std::int32_t& LinkToward(std::int32_t parent, std::int32_t addr);
    void Append(const IPLogRecord& record, std::int32_t parent);
    void Delete(const IPLogEntry& entry);

    std::span<IPLogEntry> slots_;
    std::int32_t root_ = NONE;
    std::int32_t next_ = 0;
    bool full_ = false;
};
