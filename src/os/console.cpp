/*
 * Runs a text console on standard input and output and keeps a copy of its screen. Output is
 * written first and then put into the copy under the lock. Keys from the input and from
 * TypeIntoConsole share one queue, and the input is polled only when ReadConsoleKey finds that
 * queue empty. OpenConsole saves the terminal's settings before it changes them, and CloseConsole
 * puts them back.
 */
#include "os/console.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int DEFAULT_ROWS = 25;
constexpr char ESCAPE = 27;
constexpr char DELETE = 127;

// What a terminal of 80 columns would show of the output.
class ScreenCopy {
public:
    std::string_view Cells() const { return cells_; }
    int Rows() const { return int(cells_.size()) / CONSOLE_COLUMNS; }

    void Resize(int rows)
    {
        // Scrolls until the cursor's row fits, so shrinking loses the oldest lines: with the
        // cursor in row 20 and 10 rows wanted, 11 rows go and the cursor ends in row 9.
        while (row_ >= rows)
            Scroll();
        cells_.resize(size_t(rows) * CONSOLE_COLUMNS, ' ');
    }

    void Put(char c)
    {
        if (c == '\r')
            column_ = 0;
        else if (c == '\b')
            column_ = std::max(column_ - 1, 0);
        else if (c != '\n')
            cells_[row_ * CONSOLE_COLUMNS + column_++] = c == '\t' ? ' ' : c;

        // Wrapping as soon as the row is full keeps the cursor on a valid cell for the next
        // character. A newline right after 80 characters therefore leaves an empty row.
        if (c == '\n' || column_ == CONSOLE_COLUMNS) {
            column_ = 0;
            if (++row_ == Rows())
                Scroll();
        }
    }

private:
    void Scroll()
    {
        cells_.erase(0, CONSOLE_COLUMNS).append(CONSOLE_COLUMNS, ' ');
        // The cursor moves up with the text, back into the last row when a new line caused the
        // scrolling.
        row_--;
    }

    std::string cells_ = std::string(size_t(DEFAULT_ROWS) * CONSOLE_COLUMNS, ' ');
    int row_ = 0;
    int column_ = 0;
};

struct Console {
    std::mutex lock;
    ScreenCopy screen;
    std::deque<char> keys;
    std::optional<termios> saved_settings; // present while we control a terminal
    bool input_ended = false;
    // Kept between calls, as one read may end in the middle of a sequence.
    enum { PLAIN, AFTER_ESCAPE, IN_SEQUENCE } escape = PLAIN;
};

// Never destroyed: the bridge's thread may still use it while the program exits.
Console& console = *new Console;

void WriteAll(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        // An interrupted write is tried again; any other error drops the rest of the text. A
        // partial write continues after the bytes that were taken.
        if (written < 0 && errno != EINTR)
            return;
        text.remove_prefix(std::max<ssize_t>(written, 0));
    }
}

void Show(std::string_view text, bool on_output)
{
    if (on_output)
        WriteAll(text);
    const std::scoped_lock guard(console.lock);
    for (const char c : text)
        console.screen.Put(c);
}

bool InForeground()
{
    // Without a terminal tcgetpgrp gives -1, which matches no process group, so a pipe never
    // counts as the foreground.
    return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// Arrow and function keys arrive as escape sequences, which must not be typed.
bool BelongsToEscapeSequence(char c)
{
    // The Up key sends ESC [ A. ESC and '[' move the state on, and 'A' sets it back to PLAIN but
    // is still swallowed, because the state before it was IN_SEQUENCE. In ESC [ 1 5 ~ the digits
    // leave the state alone and '~' ends it.
    const auto before = console.escape;
    if (c == ESCAPE)
        console.escape = Console::AFTER_ESCAPE;
    else if (before == Console::AFTER_ESCAPE && (c == '[' || c == 'O'))
        console.escape = Console::IN_SEQUENCE;
    else if (before == Console::IN_SEQUENCE && c >= ' ' && c < '@')
        return true;
    else
        console.escape = Console::PLAIN;
    return console.escape != Console::PLAIN || before == Console::IN_SEQUENCE;
}

void FetchInput()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // A timeout of 0 makes poll return at once; without it, read could block while the lock is
    // held.
    if (console.input_ended || poll(&input, 1, 0) <= 0)
        return;

    char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EIO)) // EIO: a job in the background
        return;
    if (count <= 0) {
        // Stops later fetches, so the closing '\r' is queued only once.
        console.input_ended = true;
        console.keys.push_back('\r'); // the last line may lack its newline
        return;
    }
    for (const char c : std::string_view(bytes, count)) {
        if (!BelongsToEscapeSequence(c))
            console.keys.push_back(c == '\n' ? '\r' : c == DELETE ? '\b' : c);
    }
}

} // namespace

void OpenConsole()
{
    // Sent to the background, the server goes on without its terminal instead of being stopped.
    std::signal(SIGTTIN, SIG_IGN);
    std::signal(SIGTTOU, SIG_IGN);

    termios settings{};
    // A second call ends here; otherwise the changed settings would be saved over the original
    // ones.
    if (console.saved_settings || !InForeground() || tcgetattr(STDIN_FILENO, &settings) != 0)
        return;
    console.saved_settings = settings;
    std::atexit(CloseConsole);

    // Keys now arrive without waiting for Enter, and the terminal no longer shows them by itself;
    // EchoConsole does.
    settings.c_lflag &= ~(ICANON | ECHO);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

void CloseConsole()
{
    // In the background the terminal is in use by another job, whose settings are left alone.
    if (console.saved_settings && InForeground())
        tcsetattr(STDIN_FILENO, TCSANOW, &*console.saved_settings);
    console.saved_settings.reset();
}

bool ConsoleIsTerminal()
{
    return console.saved_settings.has_value();
}

void WriteConsole(std::string_view text)
{
    Show(text, true);
}

void EchoConsole(std::string_view text)
{
    Show(text, ConsoleIsTerminal());
}

std::optional<char> ReadConsoleKey()
{
    const std::scoped_lock guard(console.lock);
    if (console.keys.empty())
        FetchInput();
    if (console.keys.empty())
        return std::nullopt;
    const char key = console.keys.front();
    console.keys.pop_front();
    return key;
}

void TypeIntoConsole(std::string_view keys)
{
    const std::scoped_lock guard(console.lock);
    console.keys.insert(console.keys.end(), keys.begin(), keys.end());
}

int ConsoleHeight()
{
    const std::scoped_lock guard(console.lock);
    return console.screen.Rows();
}

bool SetConsoleHeight(int rows)
{
    if (rows < 1)
        return false;
    const std::scoped_lock guard(console.lock);
    console.screen.Resize(std::min(rows, MAX_CONSOLE_ROWS));
    return true;
}

std::optional<int> ReadConsoleScreen(int first_row, std::span<char> out)
{
    const std::scoped_lock guard(console.lock);
    if (first_row < 0 || first_row >= console.screen.Rows())
        return std::nullopt;
    // The row check above keeps the start within the text. In row 24 of 25 at most 80 characters
    // remain, however large `out` is.
    return int(console.screen.Cells().copy(out.data(), out.size(), size_t(first_row) * CONSOLE_COLUMNS));
}

} // namespace os
