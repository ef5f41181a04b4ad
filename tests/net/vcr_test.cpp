/*
 * Feeds hand-built recordings to the network playback code and checks what comes back. Event packs
 * one record, and StartPlayback writes the bytes to a game file, reads the header and puts the
 * playback driver in the loopback slot. After that the ordinary network calls take their answers
 * from the records, in file order, so each call has to agree with the next record in kind and in
 * frame time.
 */
#include "fixture.h"
#include "foundation/arguments.h"
#include "foundation/file_handles.h"
#include "host/host.h"
#include "net/vcr_player.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

template <typename Number>
std::string Bytes(Number number)
{
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

std::string Event(double time, int op, int tag, const std::string& rest = "")
{
    return Bytes(time) + Bytes(op) + Bytes(tag) + rest;
}

// The 10 is the length of the text after it: nine characters and the closing NUL, which the s
// suffix keeps in the string.
const std::string HEADER = "1RCV" + Bytes(1) + Bytes(10) + "-playback\0"s;

// Returns the fatal error, if there is one.
std::string StartPlayback(const std::string& contents)
{
    support::WriteGameFile("test.vcr", contents);
    int file;
    Sys_FileOpenRead(support::GamePath("test.vcr").c_str(), file);
    return support::FatalErrorOf([&] {
        vcr_mode = VcrMode::Playback;
        VCR_ReadHeader(file);
        // This copy overwrites the whole entry, so the initialized flag has to be set after it.
        net_drivers[DRIVER_LOOPBACK] = VCR_DRIVER;
        net_drivers[DRIVER_LOOPBACK].initialized = VCR_DRIVER.Init();
    });
}

} // namespace

TEST(Playback, TheClockAndTheAnswersComeFromTheFile)
{
    BootNetwork();
    const int tag = 0x0501;
    ASSERT_EQ(StartPlayback(HEADER + Event(3, 1, tag, std::string(64, 'a')) +
                            Event(3, 2, tag, Bytes(2) + Bytes(5) + "hello") + Event(3.25, 4, tag, Bytes(1)) +
                            Event(3.25, 3, tag, Bytes(1)) + "cut"),
              "");
    EXPECT_EQ(COM_CheckParm("-ip"), 0);

    VCR_BeginFrame();
    EXPECT_EQ(host_time, 3);
    EXPECT_EQ(host_frametime, 0.25);
    KSocket* sock = NET_CheckNewConnections();
    // The recorded address fills all 64 bytes without a NUL, and the last of them has to give way
    // to a terminator.
    EXPECT_EQ(sock->address, std::string(63, 'a'));
    EXPECT_EQ(sock->peer_kind, PEER_HOLVARIN);
    EXPECT_EQ(NET_GetMessage(sock), Received::Unreliable);
    EXPECT_EQ(LastMessage(), "hello");

    EXPECT_EQ(support::FatalErrorOf([&] { NET_CanSendMessage(sock); }), "VCR mismatch") << "a frame too early";
    VCR_BeginFrame();
    // The next record has op 4, so asking for a message fails, yet the record stays unread and
    // answers the call below.
    EXPECT_EQ(support::FatalErrorOf([&] { NET_GetMessage(sock); }), "VCR missmatch") << "another call";
    EXPECT_TRUE(NET_CanSendMessage(sock));
    EXPECT_EQ(support::FatalErrorOf([&] { SendUnreliable(sock, "x"); }), "=== END OF PLAYBACK===\n");
}

TEST(Playback, DamagedFilesAreRefused)
{
    BootNetwork();
    // The 8193 bytes really follow their length, so that case fails on the length and not on a
    // short file.
    const struct {
        std::string contents, error;
    } cases[] = {
        {"2RCV", "Invalid signature in vcr file\n"},
        {"1RCV" + Bytes(1) + Bytes(-5) + "text", "Invalid argument in vcr file\n"},
        {"1RCV" + Bytes(0x7fffffff) + Bytes(2) + "a\0"s, "Invalid argument in vcr file\n"},
        {HEADER + Event(1, 5, 0), "VCR_ReadNext: bad op"},
        {HEADER + Event(std::nan(""), 1, 0), "VCR_ReadNext: bad time"},
        {HEADER + Event(1, 2, 1, Bytes(1) + Bytes(8193) + std::string(8193, 'x')), "VCR_ReadNext: bad length"},
        {HEADER + Event(1, 2, 1, Bytes(1) + Bytes(-1)), "VCR_ReadNext: bad length"},
        {HEADER + Event(1, 2, 1, Bytes(1) + Bytes(9) + "short"), "=== END OF PLAYBACK===\n"},
    };
    for (const auto& [contents, error] : cases)
        EXPECT_EQ(StartPlayback(contents), error);
}
