/*
 * Serves a front-end process through shared memory from a thread of its own. The front end puts a
 * request into the block and signals the parent event; KHost_Thread opens the block, Serve runs
 * the request and writes its result over the request word, and the child event announces the
 * reply. KHost_Shutdown ends the thread through a third event, which KHost_Init creates.
 */
#include "sys/bridge.h"

#include "foundation/byte_order.h"
#include "foundation/byte_reader.h"
#include "foundation/console.h"
#include "os/console.h"
#include "os/ipc.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

// The shared block. Its first word is the request on the way in, and the result on the way out.
using KHostBuffer = std::span<std::uint8_t>;
constexpr std::size_t WORD = 4;

enum Request {
    KHOST_WRITE_TEXT = 2,    // in: text with a NUL
    KHOST_READ_TEXT,         // in: first row, last row; out: their characters and a NUL
    KHOST_GET_SCREEN_HEIGHT, // out: rows
    KHOST_SET_SCREEN_HEIGHT, // in: rows
};

constexpr int START_HEIGHT = 25;

// Set only once the thread runs, so that KHost_Shutdown does nothing without one. The thread has
// its own copy and never reads this.
int done_event = os::NO_EVENT;

// Needs at least WORD bytes at the destination; the callers check that. The copy works at any
// alignment.
void StoreWord(std::span<std::uint8_t> destination, std::int32_t value)
{
    const std::int32_t stored = LittleLong(value);
    std::memcpy(destination.data(), &stored, WORD);
}

std::span<char> AsText(std::span<std::uint8_t> bytes)
{
    return {reinterpret_cast<char*>(bytes.data()), bytes.size()};
}

// The text must end within the block: without a NUL it is refused, and nothing is typed. Line ends
// become '\r', the key on which the console's line editor completes a line.
bool KHost_WriteText(std::span<std::uint8_t> body)
{
    const std::span<char> text = AsText(body);
    const auto end = std::find(text.begin(), text.end(), '\0');
    if (end == text.end())
        return false;

    std::replace(text.begin(), end, '\n', '\r');
    os::TypeIntoConsole({text.begin(), end});
    return true;
}

bool KHost_ReadText(std::span<std::uint8_t> body)
{
    ByteReader rows(body);
    const int first = rows.I32();
    // Rows 0 to 24 make 25 lines. The 64-bit sum cannot overflow, whatever rows are asked for.
    const std::int64_t length = (std::int64_t(rows.I32()) - first + 1) * os::CONSOLE_COLUMNS;
    // A length equal to the body's is refused too, as the NUL needs a byte of its own.
    if (rows.Failed() || length <= 0 || length >= std::ssize(body))
        return false;

    const auto copied = os::ReadConsoleScreen(first, AsText(body).first(std::size_t(length)));
    if (copied)
        body[std::size_t(*copied)] = 0;
    return copied.has_value();
}

bool KHost_GetScreenHeight(std::span<std::uint8_t> body)
{
    if (body.size() < WORD)
        return false;
    StoreWord(body, os::ConsoleHeight());
    return true;
}

bool KHost_SetScreenHeight(std::span<std::uint8_t> body)
{
    return body.size() >= WORD && os::SetConsoleHeight(ByteReader(body).I32());
}

// The result word is 1 for success and 0 for failure. An unknown request leaves the block as it
// was, though the reply event is still signalled.
void Serve(KHostBuffer block)
{
    if (block.size() < WORD)
        return;

    const auto body = block.subspan(WORD);
    switch (ByteReader(block).I32()) {
    case KHOST_WRITE_TEXT: return StoreWord(block, KHost_WriteText(body));
    case KHOST_READ_TEXT: return StoreWord(block, KHost_ReadText(body));
    case KHOST_GET_SCREEN_HEIGHT: return StoreWord(block, KHost_GetScreenHeight(body));
    case KHOST_SET_SCREEN_HEIGHT: return StoreWord(block, KHost_SetScreenHeight(body));
    }
}

// Touches nothing of the engine, not even its console print: only os/console.h may be called from another thread.
void KHost_Thread(int file, int parent_event, int child_event, int done)
{
    // Any outcome other than the parent's event ends the thread.
    while (os::WaitForEither(done, parent_event) == parent_event) {
        const os::SharedBlock block(file);
        if (block.Bytes().empty()) {
            os::WriteConsole("Invalid hfileBuffer\n");
            return;
        }
        Serve(block.Bytes());
        os::SignalEvent(child_event);
    }
}

} // namespace

void KHost_Init(int file, int parent_event, int child_event)
{
    if (!file || !parent_event || !child_event)
        return;

    const int done = os::OpenEvent();
    if (done == os::NO_EVENT) {
        Con_PrintfNoUpdate("Couldn't create heventDone\n");
        return;
    }

    os::SetConsoleHeight(START_HEIGHT);
    try {
        // Detached, because nobody joins it and destroying a joinable std::thread would terminate
        // the program. If it cannot start, the event is closed and `done_event` stays unset.
        std::thread(KHost_Thread, file, parent_event, child_event, done).detach();
        done_event = done;
    } catch (const std::system_error&) {
        os::CloseEvent(done);
        Con_PrintfNoUpdate("Couldn't create KHOST thread\n");
    }
}

// Leaves the event open, since the thread may still be waiting on it.
void KHost_Shutdown()
{
    if (done_event != os::NO_EVENT)
        os::SignalEvent(done_event);
}
