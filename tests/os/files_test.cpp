/*
 * Checks file replacement and buffered reading against real files in the game directory. The
 * replace helper writes through a FileReplacement that goes out of scope on return, so without a
 * successful Commit the old contents must survive. The read helper collects a whole stream, or
 * reports that it did not open.
 */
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
    // Writing past this limit raises SIGXFSZ, which by default ends the process, so signals are
    // caught first. The limit stays in force, and the three bytes of "new" fit under it.
    const rlimit full_disk{100'000, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full_disk);
    EXPECT_FALSE(replace(std::string(200'000, 'x'), true));
    EXPECT_EQ(support::ReadGameFile("saved"), "old");

    EXPECT_TRUE(replace("new", true));
    EXPECT_EQ(support::ReadGameFile("saved"), "new");
    // A single directory entry proves that neither failed attempt left a temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(support::GamePath("")), {}), 1);
}

TEST(FileStream, ReadsThroughTheCallersBufferAndFindsANameWhateverItsCase)
{
    using namespace std::string_literals;
    support::WriteGameFile("Maps/Notes.TXT", "ab\xff\0cdefg"s);
    const auto read = [](const std::string& name) {
        // Three bytes are fewer than the text, so reading it takes several refills.
        char buffer[3];
        os::FileStream file(support::GamePath(name).c_str(), buffer);
        std::string text;
        for (int c = file.Get(); c >= 0; c = file.Get())
            text += char(c);
        return file ? text : "(none)";
    };
    EXPECT_EQ(read("Maps/Notes.TXT"), "ab\xff\0cdefg"s);
    EXPECT_EQ(read("maps/NOTES.txt"), "ab\xff\0cdefg"s);
    EXPECT_EQ(read("maps/notes.txt/"), "(none)");
    EXPECT_EQ(read("maps/absent.txt"), "(none)");
    EXPECT_EQ(read("maps"), "(none)");
}

} // namespace
