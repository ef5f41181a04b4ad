/*
 * Lays out game folders, packs and WAD files, then checks which data a name leads to and how
 * damaged archives are refused. The search path tests write their files before BootFoundation,
 * which sets up the path from the folders and the command line. The damage tests boot first, hand
 * altered archives to the loaders and catch the fatal error as text. Archives come from the
 * gamedata builders, or are spelled out byte by byte where the exact layout matters.
 */
#include "foundation/crc.h"
#include "foundation/filesystem.h"
#include "foundation/wad.h"
#include "gamedata/pack.h"
#include "gamedata/wad.h"
#include "support/engine.h"

#include <gmock/gmock.h>

using support::FatalErrorOf;
using support::WriteGameFile;
using testing::HasSubstr;
using namespace std::string_literals;

namespace {

std::string Contents(const char* name)
{
    const uint8_t* data = COM_LoadTempFile(name);
    // The string is built without a length, so this suits text that ends with a zero.
    return data ? reinterpret_cast<const char*>(data) : "missing";
}

TEST(Filesystem, NewerEntriesHideOlderOnes)
{
    WriteGameFile("PAK0.PAK", gamedata::Pack().Add("a", "pak0").Add("b", "pak0").Add("c", "pak0").Build());
    WriteGameFile("pak1.pak", gamedata::Pack().Add("a", "pak1").Add("b", "pak1").Build());
    WriteGameFile("pak3.pak", gamedata::Pack().Add("c", "after a gap").Build());
    WriteGameFile("c", "loose");
    WriteGameFile("Maps/D", "loose");
    WriteGameFile("../mod/a", "mod");
    support::BootFoundation({"-game", "mod"});

    EXPECT_EQ(Contents("a"), "mod");
    EXPECT_EQ(Contents("b"), "pak1");
    // Three rules meet here: pak3.pak is not loaded because pak2.pak is absent, a pack hides the
    // loose file beside it, and so the copy in pak0 remains.
    EXPECT_EQ(Contents("c"), "pak0");
    EXPECT_EQ(Contents("maps/d"), "loose");
    // Names inside packs are matched by exact case, unlike the loose Maps/D above. A folder
    // doesn't count as a file.
    EXPECT_EQ(Contents("B"), "missing");
    EXPECT_EQ(Contents("Maps"), "missing");

    const uint8_t byte[] = {'x'};
    EXPECT_TRUE(COM_WriteFile("written", byte));
    // Writing goes to the folder of the current game, here mod, and not to the base folder.
    EXPECT_EQ(support::ReadGameFile("../mod/written"), "x");

    // Dropping mod from the path uncovers the copy of "a" in the newest base pack.
    COM_ReturnToBaseSearchPaths();
    EXPECT_EQ(Contents("a"), "pak1");
}

TEST(Filesystem, AnExplicitPathReplacesTheSearchPath)
{
    WriteGameFile("hidden", "base");
    WriteGameFile("../one/progs.dat", "folder");
    WriteGameFile("../two.pak", gamedata::Pack().Add("progs.dat", "pack").Add("a", "pack").Build());
    const std::string& base = support::BaseFolder();
    support::BootFoundation({"-path", base + "/one", base + "/two.pak", "-proghack", "-cachedir", base + "/cache"});

    EXPECT_EQ(Contents("hidden"), "missing");
    EXPECT_EQ(Contents("a"), "pack");
    EXPECT_EQ(Contents("progs.dat"), "folder");
    // The cache repeats the full path of the source below its own folder, which is why base
    // appears in the middle.
    EXPECT_EQ(support::ReadGameFile("../cache" + base + "/one/progs.dat"), "folder");
}

TEST(Filesystem, AStreamEndsWithItsMember)
{
    // A directory entry is 64 bytes: a 56-byte name, then position 12 and length 6. The s suffix
    // keeps the zeros, at which a plain literal would end.
    const std::string entry = "m" + std::string(55, '\0') + "\x0c\0\0\0\x06\0\0\0"s;
    // The header puts the directory at 0x14 = 20, after 12 header bytes and 8 of data. The
    // member's 6 bytes end at the 't', although the data goes on.
    WriteGameFile("pak0.pak", "PACK\x14\0\0\0\x40\0\0\0one\r\ntwo"s + entry);
    support::BootFoundation();

    FileReader stream;
    char line[16];
    ASSERT_EQ(COM_FOpenFile("m", stream), 6);
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_STREQ(line, "one");
    // "one" and its line ending took 5 of the 6 bytes, so 1 is left. The "wo" behind it belongs to
    // no member and must not be read.
    EXPECT_EQ(stream.Read(line, sizeof line), 1);
    EXPECT_EQ(stream.ReadByte(), -1);
}

TEST(Filesystem, ADamagedPackIsFatal)
{
    support::BootFoundation();
    // Offsets 4 and 8 hold the place and length of the directory. Negative offsets count from the
    // end of the pack, where the last entry keeps its position at -8 and its length at -4. 4097 *
    // 64 also runs past the end, but the error has to name the file count. INT32_MAX would
    // overflow if it were added to the position in 32 bits.
    const struct {
        int offset, value;
        const char* error;
    } cases[] = {
        {0, 0, "pak0.pak is not a packfile"},
        {4, 1000, "its directory lies outside"},
        {8, -64, "its directory lies outside"},
        {8, 4097 * 64, "pak0.pak has 4097 files"},
        {-8, -1, "pak0.pak is damaged: a lies outside"},
        {-4, INT32_MAX, "a lies outside"},
    };
    for (const auto& [offset, value, error] : cases) {
        gamedata::Bytes pack = gamedata::Pack().Add("a", "text").Build();
        // The negative offset is converted to unsigned and wraps, so the sum is still size minus 8
        // or 4.
        gamedata::PatchLong(pack, offset < 0 ? pack.size() + offset : offset, value);
        WriteGameFile("bad/pak0.pak", pack);
        EXPECT_THAT(FatalErrorOf([] { COM_AddGameDirectory(support::GamePath("bad").c_str()); }), HasSubstr(error));
    }
}

TEST(Wad, LumpsAreFoundWhateverTheirCase)
{
    // One lump follows the 12-byte header: width 2, height 1 and two pixels make 10 bytes, so the
    // directory starts at 12 + 10 = 0x16. The name fills its 16 bytes with no closing zero, so the
    // reader has to stop by count.
    WriteGameFile("gfx.wad", "WAD2\x01\0\0\0\x16\0\0\0"
                             "\x02\0\0\0\x01\0\0\0\x07\x09"
                             "\x0c\0\0\0\x0a\0\0\0\x0a\0\0\0B\0\0\0SixteenCharsLong"s);
    support::BootFoundation();
    W_LoadWadFile("gfx.wad");

    const PicData picture = W_GetPicture("sixteencharslong");
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.pixels.back(), 9);
    EXPECT_EQ(FatalErrorOf([] { W_GetLumpData("other"); }), "W_GetLumpinfo: other not found");
}

TEST(Wad, DamageIsFatal)
{
    support::BootFoundation();
    const struct {
        int offset, value;
        const char* error;
    } cases[] = {
        {0, 0, "gfx.wad doesn't have WAD2 id"},
        {4, 1 << 27, "gfx.wad is damaged: its directory"},
        {-32, -4, "gfx.wad is damaged: pic lies outside"},
        {12, 5000, "pic is damaged"},
    };
    for (const auto& [offset, value, error] : cases) {
        gamedata::Bytes wad = gamedata::Wad().AddPicture("pic", gamedata::Image(4, 4)).Build();
        gamedata::PatchLong(wad, offset < 0 ? wad.size() + offset : offset, value);
        WriteGameFile("gfx.wad", wad);
        // Loading and fetching share one call, so the damage may be reported by either.
        EXPECT_THAT(FatalErrorOf([] {
                        W_LoadWadFile("gfx.wad");
                        W_GetPicture("pic");
                    }),
                    HasSubstr(error));
    }
}

TEST(Filesystem, TheSampleGameIsTheStandardData)
{
    support::InstallSampleGame();
    support::BootFoundation();

    const gamedata::Bytes pack = gamedata::ToBytes(support::ReadGameFile("pak0.pak"));
    const auto directory = std::span(pack).subspan(gamedata::LongAt(pack, 4), gamedata::LongAt(pack, 8));
    // When the sample pack changes, this message supplies the file count and the CRC of the
    // directory that the engine's check needs.
    EXPECT_FALSE(com_modified) << "foundation/pack.cpp should have " << directory.size() / 64 << " files and the CRC "
                               << CRC_Block(directory);
}

} // namespace
