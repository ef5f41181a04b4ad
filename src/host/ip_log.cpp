// The file holds records of 20 bytes, oldest first: the key as a little-endian long, and the name with a NUL.
#include "host/ip_log.h"

#include "foundation/arguments.h"
#include "foundation/byte_order.h"
#include "foundation/byte_reader.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "host/ip_log_tree.h"
#include "host/plaintext.h"
#include "os/files.h"
#include "sys/services.h"

#include <algorithm>

namespace {

constexpr std::int64_t DEFAULT_SLOTS = 65536;
constexpr int NAME_SIZE = sizeof(IPLogRecord::name);
constexpr int RECORD_SIZE = sizeof(std::int32_t) + NAME_SIZE;

// What the file held at start-up, sorted. Merging these in again would bring back what the log has forgotten since,
// and push out the names of this run instead.
std::vector<IPLogRecord> inherited;

const char* PathInBaseGame(const char* name)
{
    return COM_FormatTemp("%s/%s/%s", com_basedir, BASE_GAME, name);
}

std::int64_t SlotCount()
{
    const char* text = COM_ParmValue("-iplog");
    const std::int64_t kibibytes = text ? COM_ParseInt(text) : 0;
    // "-iplog 1024" means 1048576 bytes, divided by the size of an entry with the remainder
    // dropped. The product needs 64 bits, as 2097152 KiB would already overflow an int. A missing,
    // zero or negative size gives the default.
    return kibibytes > 0 ? kibibytes * 1024 / std::int64_t(sizeof(IPLogEntry)) : DEFAULT_SLOTS;
}

// Nothing for a name that is all blanks.
std::optional<IPLogRecord> MakeRecord(std::int32_t key, std::string_view name)
{
    // Cut to leave room for the NUL, and trimmed only after that, so a name that is cut just
    // behind a blank does not keep it.
    name = name.substr(0, NAME_SIZE - 1);
    while (name.ends_with(' '))
        name.remove_suffix(1);
    if (name.empty())
        return std::nullopt;

    // The rest of the name is zeroed, because names are compared and written as whole arrays;
    // stray bytes behind the NUL would make equal names differ.
    IPLogRecord record = {key, {}};
    name.copy(record.name.data(), name.size());
    return record;
}

// A null file has none.
std::vector<IPLogRecord> ReadRecords(const os::File& file)
{
    std::vector<IPLogRecord> records;
    std::uint8_t bytes[RECORD_SIZE];
    // An incomplete record at the end of the file is dropped.
    while (file && std::fread(bytes, sizeof bytes, 1, file.get()) == 1) {
        ByteReader reader(bytes);
        const std::int32_t key = reader.I32();
        if (const auto record = MakeRecord(key, reader.Text(NAME_SIZE)))
            records.push_back(*record);
    }
    return records;
}

std::vector<IPLogRecord> ReadSavedLog()
{
    return ReadRecords(os::OpenForReading(PathInBaseGame("iplog.dat")));
}

void WriteRecords(FILE* file)
{
    for (const IPLogRecord& record : IPLog_RecordsOldestFirst()) {
        const std::int32_t key = LittleLong(record.addr);
        std::fwrite(&key, sizeof key, 1, file);
        std::fwrite(record.name.data(), NAME_SIZE, 1, file);
    }
}

char PlainGlyph(char glyph)
{
    // The cast keeps glyphs above 127 from becoming negative indices. Line breaks turn into blanks
    // so that each entry stays on one line.
    const char plain = plaintext_table[std::uint8_t(glyph)];
    return plain == '\n' || plain == '\r' ? ' ' : plain;
}

void IPLog_DumpTree(FILE* file)
{
    // Each record is a copy, so the log keeps its own glyphs.
    for (auto [addr, name] : IPLog_RecordsByAddress()) {
        std::ranges::transform(name, name.begin(), PlainGlyph);
        std::fprintf(file, "%-16s  %s\n", COM_FormatTemp("%s.xxx", IPLog_KeyToString(addr)), name.data());
    }
}

bool ReplaceFile(const char* name, void (*write)(FILE*))
{
    os::FileReplacement file(PathInBaseGame(name));
    if (!file)
        return false;
    write(file.get());
    return file.Commit();
}

} // namespace

std::optional<std::int32_t> IPLog_KeyOfAddress(const char* address)
{
    unsigned a, b, c;
    // Four digits are read so that "1.2.1000" is refused; with three it would pass as 1.2.100. A
    // number above 255 has a bit beyond the lowest eight, which survives the OR, so one comparison
    // covers all three. "10.0.1" gives 10 * 65536 + 1 = 655361.
    if (std::sscanf(address, "%4u.%4u.%4u", &a, &b, &c) != 3 || (a | b | c) > 255)
        return std::nullopt;
    return a << 16 | b << 8 | c;
}

const char* IPLog_KeyToString(std::int32_t key)
{
    return COM_FormatTemp("%d.%d.%d", key >> 16 & 255, key >> 8 & 255, key & 255);
}

void IPLog_Init()
{
    // Leaves `iplog_size` at 0, which is how IPLog_IsOn knows that there is no log.
    if (COM_CheckParm("-noiplog"))
        return;
    IPLog_UseSlots(Hunk_AllocArray<IPLogEntry>(SlotCount(), "iplog"));

    Sys_GetLock();
    inherited = ReadSavedLog();
    Sys_ReleaseLock();

    // Added in the file's order, oldest first, so that a full ring forgets the oldest first. Only
    // then may the list be sorted, as the binary search in IPLog_WriteFile needs it.
    for (const IPLogRecord& record : inherited)
        IPLog_AddRecord(record);
    std::sort(inherited.begin(), inherited.end());
}

void IPLog_WriteFile()
{
    if (!IPLog_IsOn())
        return;

    // Held from the reading to the replacing; a copy that saved in between would have its new
    // records overwritten.
    Sys_GetLock();
    for (const IPLogRecord& record : ReadSavedLog()) {
        // A record that is in the file now but was not at start-up was saved by another copy in
        // the meantime.
        if (!std::binary_search(inherited.begin(), inherited.end(), record))
            IPLog_AddRecord(record);
    }
    if (!ReplaceFile("iplog.dat", WriteRecords))
        Con_Printf("Could not write iplog.dat\n");
    Sys_ReleaseLock();
}

void IPLog_Add(std::int32_t key, const char* name)
{
    const auto record = MakeRecord(key, name);
    if (record && IPLog_IsOn())
        IPLog_AddRecord(*record);
}

void IPLog_ListNames(std::int32_t key)
{
    const auto records = IPLog_RecordsAt(key);
    for (const IPLogRecord& record : records)
        Con_Printf("%s\n", record.name.data());
    Con_Printf("%zu %s found\n", records.size(), records.size() == 1 ? "entry" : "entries");
}

bool IPLog_IsOn()
{
    return iplog_size != 0;
}

bool IPLog_CheckAvailable()
{
    if (!IPLog_IsOn())
        Con_Printf("IP logging not available\nRemove -noiplog command line option\n");
    return IPLog_IsOn();
}

void IPLog_Ipdump_f()
{
    if (!IPLog_CheckAvailable())
        return;

    if (ReplaceFile("iplog.txt", IPLog_DumpTree))
        Con_Printf("Wrote iplog.txt\n");
    else
        Con_Printf("Couldn't write iplog.txt.\n");
}

void IPLog_Ipmerge_f()
{
    if (!IPLog_CheckAvailable())
        return;
    if (Cmd_Argc() < 2) {
        Con_Printf("Usage: ipmerge <filename>\n");
        return;
    }

    const os::File file = os::OpenForReading(Cmd_Argv(1));
    // A file that did not open gives no records. New records enter as the latest, and once the
    // ring is full each of them pushes out the oldest entry.
    for (const IPLogRecord& record : ReadRecords(file))
        IPLog_AddRecord(record);
    Con_Printf(file ? "Merged %s\n" : "Could not open %s\n", Cmd_Argv(1));
}
