/*
 * Checks the log of the names seen at each address, from the tree and ring that hold it in memory
 * to its file and console commands, and last the comparison of names by looks. An address is kept
 * as three bytes, without its final part. The tests build the log's files byte by byte with
 * FileRecord, which fixes the format on disk at 20 bytes a record.
 */
#include "foundation/random.h"
#include "host/admin.h"
#include "host/ip_log.h"
#include "host/ip_log_tree.h"
#include "support/engine.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <deque>
#include <sys/resource.h>

using namespace std::string_literals;
using testing::HasSubstr;

namespace {

// Copies at most 15 characters, so the zeroed array keeps a zero at its end.
IPLogRecord Record(int key, const std::string& name)
{
    IPLogRecord record = {key, {}};
    name.copy(record.name.data(), 15);
    return record;
}

// Four bytes of address with the lowest first, so 10.0.0 becomes 0, 0, 10, 0, and 16 bytes of
// name, cut or filled up with zeros.
std::string FileRecord(char a, char b, char c, std::string name)
{
    name.resize(16);
    return std::string{c, b, a, 0} + name;
}

} // namespace

TEST(IPLogTree, KeepsExactlyTheNewestEntriesInTheTreeAndTheRing)
{
    IPLogEntry slots[40];
    IPLog_UseSlots(slots);
    std::deque<IPLogRecord> expected;

    RandomGenerator random(3);
    for (int i = 0; i < 3000; i++) {
        // 25 addresses with 4 names each make 100 possible records for 40 slots, so both repeats
        // and evictions occur.
        const int key = random.Next() % 25;
        const IPLogRecord record = Record(key, std::to_string(random.Next() % 4));
        IPLog_AddRecord(record);
        if (std::count(expected.begin(), expected.end(), record) == 0)
            expected.push_back(record);
        // One slot stays free: 40 slots hold 39 records.
        if (expected.size() == std::size(slots))
            expected.pop_front();

        ASSERT_THAT(IPLog_RecordsOldestFirst(), testing::ElementsAreArray(expected));
        const auto sorted = IPLog_RecordsByAddress();
        ASSERT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), expected.begin(), expected.end()));
        ASSERT_TRUE(std::ranges::is_sorted(sorted, {}, &IPLogRecord::addr));
        ASSERT_EQ(std::ssize(IPLog_RecordsAt(key)), std::ranges::count(expected, key, &IPLogRecord::addr));
    }
}

TEST(IPLogTree, TheSixtyFifthNameOfAnAddressReplacesItsFirst)
{
    IPLogEntry slots[100];
    IPLog_UseSlots(slots);
    // The limit is per address, as 65 names leave many of the 100 slots free.
    for (int i = 1; i <= 65; i++)
        IPLog_AddRecord(Record(7, std::to_string(i)));

    const auto names = IPLog_RecordsAt(7);
    ASSERT_EQ(names.size(), 64u);
    EXPECT_EQ(names.front(), Record(7, "2"));
    EXPECT_EQ(names.back(), Record(7, "65"));
}

TEST(IPLog, NamesAreTrimmedListedDumpedAndMerged)
{
    // Loading stops a name at its zero, strips the high bit of 0xc2 to give B, turns the line
    // break into a space and ignores the incomplete record at the end.
    support::WriteGameFile("iplog.dat", FileRecord(10, 0, 0, "ann\0junk"s) + FileRecord(9, 1, 2, "\xc2o\nb") + "cut");
    support::WriteGameFile("other.dat", FileRecord(10, 0, 0, "sixteen letters!"));
    support::BootDedicatedServer();

    // Without its spaces the first name is a repeat; a name of spaces is dropped, and Ann differs
    // from ann.
    for (const char* name : {"ann  ", "   ", "Ann"})
        IPLog_Add(*IPLog_KeyOfAddress("10.0.0.200:26000"), name);
    EXPECT_THAT(support::Run("ipmerge \"" + support::GamePath("other.dat") + "\"\n"), testing::StartsWith("Merged"));
    EXPECT_EQ(support::Run("ipmerge nowhere\n"), "Could not open nowhere\n");

    EXPECT_EQ(support::Run("identify 10.0.0.5\n"),
              "known aliases for 10.0.0:\nann\nAnn\nsixteen letters\n3 entries found\n");
    EXPECT_THAT(support::Run("identify 9.1.2\n"), HasSubstr("1 entry found"));
    EXPECT_EQ(support::Run("ipdump\n"), "Wrote iplog.txt\n");
    EXPECT_EQ(support::ReadGameFile("iplog.txt"), "9.1.2.xxx         Bo b\n"
                                                  "10.0.0.xxx        sixteen letters\n"
                                                  "10.0.0.xxx        Ann\n"
                                                  "10.0.0.xxx        ann\n");
}

TEST(IPLog, AFullLogSavesTheNewNamesOfEveryCopy)
{
    std::string old_records;
    for (char i = 0; i < 31; i++) // all that one KiB holds
        old_records += FileRecord(10, 0, i, "old");
    support::WriteGameFile("iplog.dat", old_records);
    support::BootDedicatedServer(8, {"-iplog", "1"});

    IPLog_Add(0x010203, "ours");
    // Another server has dropped the oldest record for one of its own. The merge must keep both
    // new names, so 29 of the 31 old records remain, from byte 40 on.
    support::WriteGameFile("iplog.dat", old_records.substr(20) + FileRecord(4, 5, 6, "theirs"));
    IPLog_WriteFile();

    EXPECT_EQ(support::ReadGameFile("iplog.dat"),
              old_records.substr(40) + FileRecord(1, 2, 3, "ours") + FileRecord(4, 5, 6, "theirs"));
}

TEST(IPLog, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    support::WriteGameFile("iplog.dat", FileRecord(1, 2, 3, "old"));
    support::BootDedicatedServer();
    IPLog_Add(7, "new");
    support::TakeOutput();

    // Passing the file size limit would end the process by this signal; ignored, the write fails
    // instead. Two records need 40 bytes and 30 are allowed.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before;
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full_disk = {30, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full_disk);
    IPLog_WriteFile();
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(support::TakeOutput(), "Could not write iplog.dat\n");
    EXPECT_EQ(support::ReadGameFile("iplog.dat"), FileRecord(1, 2, 3, "old"));
}

TEST(IPLog, CanBeSwitchedOff)
{
    support::BootDedicatedServer(8, {"-noiplog"});
    IPLog_Add(1, "ann");
    for (const char* command : {"identify 1\n", "ipdump\n", "ipmerge x\n"})
        EXPECT_EQ(support::Run(command), "IP logging not available\nRemove -noiplog command line option\n");
}

TEST(Identify, NamesMatchByTheirLooks)
{
    // The typed text may match a part of the name: 6, 0x12 and 0xc2 pass for b, o and b. An empty
    // text matches a name, but not an empty one.
    const struct {
        const char *typed, *name;
        bool alike;
    } cases[] = {
        {"bob", "xX6\x12\xc2Xx", true}, {"[a]", "<@}", true}, {"a b", "4_6", true}, {"", "ann", true},
        {"bobby", "bob", false},        {"8", "b", false},    {"", "", false},
    };
    for (const auto& [typed, name, alike] : cases)
        EXPECT_EQ(Host_NamesLookAlike(typed, name), alike) << typed;
}
