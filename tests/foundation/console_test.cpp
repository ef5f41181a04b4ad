/*
 * Prints to the engine's console and checks what ends up in its rows, its log and its dump file.
 * The fixture boots the foundation before each of its tests, and LastRows then reads the newest
 * rows back. Settings made through support::Run stay in force for the rest of a test, so the order
 * of settings and prints matters.
 */
#include "foundation/console.h"
#include "support/engine.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

std::vector<std::string> LastRows(int count)
{
    std::vector<std::string> rows;
    for (int row = con_current - count + 1; row <= con_current; row++) {
        const std::string text(Con_Row(row).data(), con_linewidth);
        // A blank row gives npos, which wraps to 0 when 1 is added, so the result is an empty
        // string.
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return rows;
}

class Console : public testing::Test {
    void SetUp() override { support::BootFoundation(); }
};

TEST_F(Console, WordsWrapUnlessLongerThanARow)
{
    Con_CheckResize(12 * 8);
    Con_Printf("one two three 0123456789abcdef\n");
    // This width leaves ten columns. The 16-character word fits no row, so it is split where it
    // stands instead of being moved down whole.
    EXPECT_THAT(LastRows(4), ElementsAre("one two", "three 0123", "456789abcd", "ef"));
}

TEST_F(Console, ResizingKeepsTheNewestRows)
{
    for (int i = 0; i < 2000; i++)
        Con_Printf("row %d is cut\n", i);
    Con_CheckResize(10 * 8);
    EXPECT_THAT(LastRows(2), ElementsAre("row 1998", "row 1999"));
    // Rows 1160 to 1999 make 840. The row before them is blank, so older text is gone.
    EXPECT_EQ(LastRows(840).front(), "row 1160");
    EXPECT_EQ(LastRows(841).front(), "");
}

TEST_F(Console, FilteredAndReturnedRowsAreWrittenOver)
{
    support::Run("hv_confilter 1");
    for (const char* piece : {"a\rb\n", "You receive ", "5", " health\n"})
        Con_Printf("%s", piece);
    support::Run("hv_removecr 0");
    Con_Printf("abc\rxy\n");
    // The literal is split because "\x8db" would be read as a single hex escape. The second row
    // shows that "xy" replaced "abc" entirely.
    EXPECT_THAT(LastRows(2), ElementsAre("a\x8d"
                                         "b",
                                         "xy"));
}

TEST_F(Console, ChatIsColouredAndStamped)
{
    con_hooks.chat_stamp = [](const char*) { return "09"; };
    support::Run("hv_timestamp 2");
    Con_Printf("\1hi\n");
    Con_Printf("\2hi\n");
    // Stamp digits move down by 0x1e, so '0' (0x30) becomes 0x12, and letters gain the high bit,
    // so 'h' (0x68) becomes 0xe8.
    EXPECT_THAT(LastRows(2), ElementsAre("\x12\x1b \xe8\xe9", "\xe8\xe9"));
}

TEST_F(Console, ACentrePrintIsLoggedOnceAndNotInDeathmatch)
{
    // The bar is 1 + 38 + 1 = 40 characters wide, which puts (40 - 2) / 2 = 19 spaces before "ab".
    const std::string bar = "\x1d" + std::string(38, '\x1e') + "\x1f\n";
    Con_LogCenterPrint("in deathmatch", true);
    Con_LogCenterPrint("ab", false);
    Con_LogCenterPrint("ab", false);
    EXPECT_EQ(support::TakeOutput(), bar + std::string(19, ' ') + "ab\n" + bar);
}

TEST_F(Console, DumpIsPlainText)
{
    Con_Printf("\2coloured\n");
    support::Run("condump");
    EXPECT_EQ(support::ReadGameFile("condump.txt"), "Console initialized\ncoloured\n");
}

TEST(ConsoleLog, OnlyTheNumberIsReplacedInItsName)
{
    support::WriteGameFile("%s1%n.log", "taken");
    // With number 1 taken the log moves on to 2, while %s and %n must pass through as plain text.
    support::BootFoundation({"-condebug", "%s%d%n"});
    Con_Printf("logged\n");
    EXPECT_EQ(support::ReadGameFile("%s1%n.log"), "taken");
    EXPECT_THAT(support::ReadGameFile("%s2%n.log"), testing::EndsWith("Console initialized\nlogged\n"));
}

} // namespace
