// Nothing here recurses: addresses that arrive in order make the tree as deep as the ring is long.
#include "host/ip_log_tree.h"

#include "foundation/random.h"

int iplog_size;

namespace {

constexpr std::int32_t NONE = -1;
constexpr int MAX_NAMES_PER_ADDRESS = 64;

IPLogEntry* iplog_data;
std::int32_t iplog_root = NONE;
std::int32_t iplog_next; // the slot of the next new entry
bool iplog_full;         // the ring has wrapped

// The link below `parent` on the way to an address; the root's link when there is no parent.
std::int32_t& LinkToward(std::int32_t parent, std::int32_t addr)
{
    return parent == NONE ? iplog_root : iplog_data[parent].children[addr > iplog_data[parent].addr];
}

// Zips two trees into one that hangs below `parent`, and returns its top. Which of them comes out on top is left to
// chance at every step, and that keeps the tree balanced on average.
std::int32_t IPLog_MergeTrees(std::int32_t lower, std::int32_t higher, std::int32_t parent)
{
    std::int32_t top = NONE;
    std::int32_t* link = &top;
    std::int32_t rest[2] = {lower, higher};

    while (rest[0] != NONE && rest[1] != NONE) {
        const int side = COM_Random() & 1 ? 0 : 1;
        *link = rest[side];
        iplog_data[*link].parent = parent;

        parent = *link;
        link = &iplog_data[parent].children[1 - side];
        rest[side] = *link;
    }

    *link = rest[0] != NONE ? rest[0] : rest[1];
    if (*link != NONE)
        iplog_data[*link].parent = parent;
    return top;
}

void IPLog_Delete(const IPLogEntry& entry)
{
    LinkToward(entry.parent, entry.addr) = IPLog_MergeTrees(entry.children[0], entry.children[1], entry.parent);
}

void Append(const IPLogRecord& record, std::int32_t parent)
{
    iplog_data[iplog_next] = {record, parent, {NONE, NONE}};
    LinkToward(parent, record.addr) = iplog_next;

    if (++iplog_next == iplog_size) {
        iplog_next = 0;
        iplog_full = true;
    }
    if (iplog_full)
        IPLog_Delete(iplog_data[iplog_next]);
}

} // namespace

void IPLog_UseSlots(std::span<IPLogEntry> slots)
{
    iplog_data = slots.data();
    iplog_size = int(slots.size());
    iplog_root = NONE;
    iplog_next = 0;
    iplog_full = false;
}

void IPLog_AddRecord(const IPLogRecord& record)
{
    IPLogRecord* same_address[MAX_NAMES_PER_ADDRESS];
    int count = 0;

    std::int32_t parent = NONE;
    for (std::int32_t slot = iplog_root; slot != NONE; slot = LinkToward(parent, record.addr)) {
        parent = slot;
        IPLogRecord& known = iplog_data[slot];
        if (known.addr != record.addr)
            continue;
        if (known.name == record.name)
            return;

        same_address[count++] = &known;
        if (count == MAX_NAMES_PER_ADDRESS) {
            for (int i = 1; i < count; i++)
                same_address[i - 1]->name = same_address[i]->name;
            known.name = record.name;
            return;
        }
    }
    Append(record, parent);
}

std::vector<IPLogRecord> IPLog_RecordsAt(std::int32_t addr)
{
    std::vector<IPLogRecord> records;
    for (std::int32_t slot = iplog_root; slot != NONE; slot = LinkToward(slot, addr)) {
        if (iplog_data[slot].addr == addr)
            records.push_back(iplog_data[slot]);
    }
    return records;
}

std::vector<IPLogRecord> IPLog_RecordsByAddress()
{
    std::vector<IPLogRecord> records;
    std::vector<std::int32_t> above;
    for (std::int32_t slot = iplog_root; slot != NONE || !above.empty();) {
        if (slot != NONE) {
            above.push_back(slot);
            slot = iplog_data[slot].children[0];
        } else {
            const IPLogEntry& entry = iplog_data[above.back()];
            above.pop_back();
            records.push_back(entry);
            slot = entry.children[1];
        }
    }
    return records;
}

std::vector<IPLogRecord> IPLog_RecordsOldestFirst()
{
    std::vector<IPLogRecord> records;
    if (iplog_full)
        records.assign(iplog_data + iplog_next + 1, iplog_data + iplog_size);
    records.insert(records.end(), iplog_data, iplog_data + iplog_next);
    return records;
}
