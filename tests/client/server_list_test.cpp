/*
 * Turns a downloaded page into the server list file and reads that file back into the table.
 * ServerUpdate_WriteList filters, sorts and shortens the entries, and SList_Load parses the lines
 * that result, or lines written by hand. The file is the only link between the two halves, so the
 * tests can check each alone or both in a row.
 */
#include "client/server_list.h"

#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "support/engine.h"
#include "support/heap.h"
#include "sys/services.h"

#include <gtest/gtest.h>

#include <algorithm>

class ServerList : public testing::Test {
protected:
    void SetUp() override
    {
        support::BootFoundation();
        // With both directories the same, the helpers for game files reach the list that
        // SList_FilePath names.
        COM_CopyString(sys_exedir, com_gamedir);
        // An old list, by which a test can tell that a rejected page removes the file.
        support::WriteGameFile("liveservers.txt", "stale\n");
    }

    static std::string Block(const char* address, int players, const char* region, const char* name = "n",
                             int limit = 16, const char* map = "m")
    {
        return COM_FormatTemp("<!-- server_start--><!-- mod:dm--><!-- serveraddr: %s--><td><!-- servername:%s-->"
                              "<!-- players:%d--><!-- maxplayers:%d--><!-- map:%s--><!-- geo:%s--><!-- server_end-->",
                              address, name, players, limit, map, region);
    }

    static std::string LoadedHosts()
    {
        SList_Clear();
        SList_Load();
        std::string hosts;
        for (int index = 0; index < SList_Count(); index++)
            hosts += std::string(slist_table[index].host) + ' ';
        return hosts;
    }
};

TEST_F(ServerList, IsSortedByPlayersThenRegionAndLeavesOutWhatCannotBeJoined)
{
    // A server with 16 of 16 players is kept, one with 17 of 16 is not. Among those with 12
    // players, usa comes before EU, then au, then nz, whatever the case of the letters.
    const std::string page = Block("e", 0, "us") + Block("c", 12, "au") + Block("b", 12, "EU") + Block("d", 12, "nz") +
                             Block("a", 12, "usa") + Block("crowded", 17, "us") + Block("closed", 1, "us", "n", 0) +
                             Block("x\";quit", 1, "us") + Block("top-1.example:26001", 16, "br");
    ASSERT_EQ(ServerUpdate_WriteList(page, SList_FilePath()), UPDATE_OK);
    EXPECT_EQ(LoadedHosts(), "top-1.example:26001 a b c d e ");
}

TEST_F(ServerList, ValuesAreCutAndCannotForgeALine)
{
    // The line break inside the name becomes a space, so the text behind it cannot start an entry
    // of its own.
    ServerUpdate_WriteList(Block("a", 3, "eu", "one\nevil.example is a long name", 8, "longmapname"), SList_FilePath());
    EXPECT_EQ(support::ReadGameFile("liveservers.txt"), "a\teu one evil.example is 03/08 longma dm\n");
}

TEST_F(ServerList, AMalformedPageLeavesNoFile)
{
    const std::string good = Block("a", 1, "us");
    for (const std::string& bad : {Block("a", 1, "us", "n", 8, " "), Block(std::string(64, 'a').c_str(), 1, "us"),
                                   good.substr(0, good.size() - 1)}) {
        // The valid block in front does not save the page: one bad block discards the whole list.
        EXPECT_EQ(ServerUpdate_WriteList(good + bad, SList_FilePath()), UPDATE_BAD_PAGE) << bad;
        EXPECT_FALSE(os::OpenForReading(SList_FilePath()));
    }
    EXPECT_EQ(ServerUpdate_WriteList(good, support::GamePath("absent/list").c_str()), UPDATE_CANNOT_WRITE);
    // A page without any servers is no error and still produces a file.
    EXPECT_EQ(ServerUpdate_WriteList("<html>", SList_FilePath()), UPDATE_OK);
    EXPECT_TRUE(os::OpenForReading(SList_FilePath()));
}

TEST_F(ServerList, TheFileMayHaveAnyLineEndsAndTooManyLines)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero byte, at which a plain literal would end. Reading goes no
    // further than that line, so neither d nor e is listed.
    support::WriteGameFile("liveservers.txt", "a\r\n\nb  two words\rc " + std::string(300, 'x') + "\nd\0\ne\n"s);
    EXPECT_EQ(LoadedHosts(), "a b c ");
    EXPECT_STREQ(slist_table[0].description, "Unknown");
    EXPECT_STREQ(slist_table[1].description, "two words");

    std::string lines;
    for (int count = 0; count < 300; count++)
        lines += std::string(63, 'h') + ' ' + std::string(63, 'd') + '\n';
    support::WriteGameFile("liveservers.txt", lines);
    SList_Load();
    EXPECT_EQ(SList_Count(), MAX_SERVERLIST);
}

TEST_F(ServerList, AnUnchangedFileIsReadAgainWithoutTouchingTheHeapOrTheZone)
{
    std::string lines;
    for (int line = 0; line < 200; line++)
        lines += COM_FormatTemp("host-%d.example:26000\tus server %d 03/16 start dm\n", line, line);
    support::WriteGameFile("liveservers.txt", lines);
    SList_Load();
    // Copies the entries' pointers and not their texts, so comparing them later shows whether a
    // text has moved.
    const std::vector<SListEntry> loaded(slist_table, slist_table + 200);
    const int used = Z_UsedBytes();

    // The vector above is filled before this count is taken, as its own storage would be counted
    // too.
    const std::optional<int64_t> before = support::HeapAllocations();
    for (int frame = 0; frame < 3; frame++)
        SList_Load();
    EXPECT_EQ(support::HeapAllocations(), before);
    EXPECT_EQ(Z_UsedBytes(), used);
    const auto moved = [&] {
        int count = 0;
        for (size_t index = 0; index < loaded.size(); index++)
            count += slist_table[index].host != loaded[index].host ||
                     slist_table[index].description != loaded[index].description;
        return count;
    };
    EXPECT_EQ(moved(), 0);

    // The space after the 7 keeps servers 70 to 79 from matching. One changed line may replace one
    // entry only.
    support::WriteGameFile("liveservers.txt", lines.replace(lines.find("server 7 "), 9, "server 7b "));
    SList_Load();
    EXPECT_STREQ(slist_table[7].description, "us server 7b 03/16 start dm");
    EXPECT_EQ(moved(), 1);
}
