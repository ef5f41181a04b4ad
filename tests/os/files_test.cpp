#include "os/files.h"
#include "os/signals.h"
#include "support/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/resource.h>

namespace {

TEST(FileReplacement, LeavesTheOldFileOrTheWholeNewOne)
{
    support::WriteGameFile("saved", "old");
    const std::string path = support::GamePath("saved");
    const auto replace = [&](const std::string& text, bool commit) {
        os::FileReplacement file(path.c_str());
        std::fputs(text.c_str(), file.get());
        return commit && file.Commit();
    };

    replace("abandoned", false);
    EXPECT_EQ(support::ReadGameFile("saved"), "old");

    os::CatchSignals();
    const rlimit full_disk{100'000, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full_disk);
    EXPECT_FALSE(replace(std::string(200'000, 'x'), true));
    EXPECT_EQ(support::ReadGameFile("saved"), "old");

    EXPECT_TRUE(replace("new", true));
    EXPECT_EQ(support::ReadGameFile("saved"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(support::GamePath("")), {}), 1);
}

} // namespace
