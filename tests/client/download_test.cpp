/*
 * Checks which names CL_WebDownload turns down, and how a name is escaped for a web address.
 */
#include "client/download.h"

#include "client/variables.h"
#include "os/http.h"
#include "support/engine.h"

#include <gmock/gmock.h>

TEST(Download, TheServerCannotChooseJustAnyFile)
{
    support::WriteGameFile("maps/mine.bsp", "precious");
    support::BootFoundation();
    CL_RegisterVariables();
    EXPECT_EQ(CL_WebDownload("maps/a.bsp"), Download::Failed);
    EXPECT_EQ(support::TakeOutput(), "") << "no site is set at first";

    // Without a site a download fails silently, so one must be set for the name checks to show.
    support::Run("cl_web_download_url \"http://127.0.0.1:1/\"");
    for (const char* name : {"../a.bsp", "maps/../../a.bsp", "/tmp/a.bsp", "maps\\a.bsp", "c:a.bsp", "maps/a\n.bsp",
                             "config.cfg", "a.bsp/progs.dat", ".bsp", "maps/mine.bsp", "maps/MINE.BSP"}) {
        EXPECT_EQ(CL_WebDownload(name), Download::Failed);
        EXPECT_THAT(support::TakeOutput(), testing::StartsWith("Not downloading")) << name;
    }
    EXPECT_EQ(support::ReadGameFile("maps/mine.bsp"), "precious");
}

TEST(Download, TheNameIsEscapedInTheAddress)
{
    // The percent sign is escaped too, so `%2e` stays text and cannot turn into a dot.
    EXPECT_EQ(os::EscapeUrlPath("maps/a b?#%2e@\xe9_1.bsp"), "maps/a%20b%3F%23%252e%40%E9_1.bsp");
}
