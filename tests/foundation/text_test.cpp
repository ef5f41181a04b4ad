/*
 * Checks the string helpers, which cut text to fit the target array, and the command line, which
 * COM_InitArgv stores and the lookups then search by name. No engine is booted here. The stored
 * arguments are global, so each test sets its own before asking for one.
 */
#include "foundation/arguments.h"
#include "foundation/path.h"
#include "foundation/text.h"

#include <gmock/gmock.h>

namespace {

TEST(Text, CopiesAreBounded)
{
    char text[6];
    EXPECT_EQ(COM_CopyString(text, "abc"), 3);
    // The result is the length the text would have had, 3 + 4 = 7, so a caller can tell that it
    // was cut to 5.
    EXPECT_EQ(COM_AppendString(text, "defg"), 7);
    EXPECT_STREQ(text, "abcde");
    COM_FormatString(text, "%d", 1234567);
    EXPECT_STREQ(text, "12345");
}

TEST(Text, Paths)
{
    const struct {
        const char *path, *base, *extension, *with_default, *forced;
    } cases[] = {
        {"maps/hall.bsp", "hall", "bsp", "maps/hall.bsp", "maps/hall.dem"},
        {"demo1", "?model?", "", "demo1.dem", "demo1.dem"},
        {"dir.x/name", "dir", "x/name", "dir.x/name.dem", "dir.x/name.dem"},
        {"a.tar.longsuffix", "a.tar", "longsuf", "a.tar.longsuffix", "a.tar.dem"},
        {".hidden", "?model?", "hidden", ".hidden.dem", ".hidden.dem"},
    };
    for (const auto& [path, base, extension, with_default, forced] : cases) {
        char text[128];
        COM_FileBase(path, text);
        EXPECT_STREQ(text, base);
        EXPECT_STREQ(COM_FileExtension(path), extension);
        COM_CopyString(text, path);
        // The forced extension is applied to this result, not to the path. A leading dot doesn't
        // begin an extension, so .hidden gains one, and forcing then replaces just the .dem.
        COM_DefaultExtension(text, ".dem");
        EXPECT_STREQ(text, with_default);
        COM_ForceExtension(text, ".dem");
        EXPECT_STREQ(text, forced);
    }

    // "aaaaa.sh" with ".cfg" needs 13 bytes with its zero, one more than the array has. The stem
    // has to give way, not the extension.
    char full[12] = "aaaaa.sh.xx";
    COM_ForceExtension(full, ".cfg");
    EXPECT_THAT(full, testing::EndsWith(".cfg"));
}

TEST(Arguments, SafeModeAddsSwitchesToAFullCommandLine)
{
    std::vector<const char*> arguments(60, "filler");
    arguments[0] = "-plenk";
    arguments[49] = "-safe";
    arguments[50] = "-beyond";
    COM_InitArgv(60, arguments.data());

    // The first 50 arguments are kept, which makes -safe at 49 the last and drops -beyond. The
    // added switches start at 50, and need room of their own beyond that limit.
    EXPECT_EQ(COM_CheckParm("-nosound"), 52);
    EXPECT_EQ(COM_CheckParm("-beyond"), 0);
    EXPECT_EQ(COM_ParmValue("-dibonly"), nullptr);
    EXPECT_TRUE(standard_game);
    EXPECT_EQ(strlen(com_cmdline), 255u);
}

TEST(Arguments, PasswordsStayOutOfTheJoinedLine)
{
    // The password may come as its own argument or within the same one as its name; both forms
    // have to be masked. The stored argument keeps the real value for lookups.
    const char* arguments[] = {"game", "+rcon_password", "secret", "+hv_password 1234", "+map", "start"};
    COM_InitArgv(6, arguments);
    EXPECT_STREQ(com_cmdline, "game +rcon_password **** +hv_password **** +map start ");
    EXPECT_STREQ(COM_ParmValue("+rcon_password"), "secret");
}

} // namespace
