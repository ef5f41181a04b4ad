// Nothing here recurses: addresses that arrive in order make the tree as deep as the ring is long.
#include "host/name_ring.h"

#include "foundation/random.h"

// An equal address goes to child 0: below a 5, another 5 gives 0 and a 6 gives 1. Searching,
// adding and deleting all depend on this rule. The reference lets callers relink the root just
// like a child.
std::int32_t& NameRing::LinkToward(std::int32_t parent, std::int32_t addr)
{
    return parent == NONE ? root_ : slots_[parent].children[addr > slots_[parent].record.addr];
}

// New entries are hung at the bottom, so those of one address lie on a single downward path, older
// above newer. The walk meets them oldest first and ends where a new leaf belongs. There must be
// at least one slot.
void NameRing::Add(const IPLogRecord& record)
{
    IPLogRecord* same_address[MAX_NAMES_PER_ADDRESS];
    int count = 0;

    std::int32_t parent = NONE;
    for (std::int32_t slot = root_; slot != NONE; slot = LinkToward(parent, record.addr)) {
        parent = slot;
        IPLogRecord& known = slots_[slot].record;
        if (known.addr != record.addr)
            continue;
        if (known.name == record.name)
            return;

        same_address[count++] = &known;
        if (count == MAX_NAMES_PER_ADDRESS) {
            // Each name moves up one entry, which drops the oldest and leaves the last for the new
            // one. No link changes, since the address is the same.
            for (int i = 1; i < count; i++)
                *same_address[i - 1] = *same_address[i];
            known = record;
            return;
        }
    }
    Append(record, parent);
}

void NameRing::Append(const IPLogRecord& record, std::int32_t parent)
{
    slots_[next_] = {record, parent, {NONE, NONE}};
    LinkToward(parent, record.addr) = next_;

    if (++next_ == std::ssize(slots_)) {
        next_ = 0;
        full_ = true;
    }
    // Unlinks the oldest entry before the next Append overwrites its links. With 4 slots, the
    // fourth record fills slot 3, next_ wraps to 0 and slot 0 leaves the tree, so 3 records
    // remain.
    if (full_)
        Delete(slots_[next_]);
}

// The entry's two subtrees are zipped into one. Which comes out on top is left to chance at every step, and that
// keeps the tree balanced on average.
void NameRing::Delete(const IPLogEntry& entry)
{
    std::int32_t parent = entry.parent;
    std::int32_t* link = &LinkToward(parent, entry.record.addr);
    std::int32_t rest[2] = {entry.children[0], entry.children[1]};

    while (rest[0] != NONE && rest[1] != NONE) {
        const int side = COM_Random() & 1 ? 0 : 1;
        *link = rest[side];
        slots_[*link].parent = parent;

        parent = *link;
        link = &slots_[parent].children[1 - side];
        // The entry put on top keeps its outer subtree; its inner one goes on to be zipped with
        // the other side.
        rest[side] = *link;
    }

    *link = rest[0] != NONE ? rest[0] : rest[1];
    if (*link != NONE)
        slots_[*link].parent = parent;
}

std::vector<IPLogRecord> NameRing::AtAddress(std::int32_t addr) const
{
    std::vector<IPLogRecord> records;
    for (std::int32_t slot = root_; slot != NONE;) {
        const IPLogEntry& entry = slots_[slot];
        if (entry.record.addr == addr)
            records.push_back(entry.record);
        slot = entry.children[addr > entry.record.addr];
    }
    return records;
}

// Walks in order with a stack of its own. Within one address the newest comes first, as equal
// entries lie to the left.
std::vector<IPLogRecord> NameRing::ByAddress() const
{
    std::vector<IPLogRecord> records;
    std::vector<std::int32_t> above;
    for (std::int32_t slot = root_; slot != NONE || !above.empty();) {
        if (slot != NONE) {
            above.push_back(slot);
            slot = slots_[slot].children[0];
        } else {
            const IPLogEntry& entry = slots_[above.back()];
            above.pop_back();
            records.push_back(entry.record);
            slot = entry.children[1];
        }
    }
    return records;
}

std::vector<IPLogRecord> NameRing::OldestFirst() const
{
    std::vector<IPLogRecord> records;
    // In a full ring slot next_ is the free one, so the oldest record lies just after it.
    if (full_) {
        for (const IPLogEntry& entry : slots_.subspan(next_ + 1))
            records.push_back(entry.record);
    }
    for (const IPLogEntry& entry : slots_.first(next_))
        records.push_back(entry.record);
    return records;
}
