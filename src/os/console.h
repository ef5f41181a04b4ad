// The dedicated server's text console: a terminal, or pipes under a service manager. Any thread may call these.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace os {

constexpr int CONSOLE_COLUMNS = 80;
constexpr int MAX_CONSOLE_ROWS = 200;

void OpenConsole();
void CloseConsole(); // gives the terminal its settings back
bool ConsoleIsTerminal();

void WriteConsole(std::string_view text);
// Shows what was typed. Unlike WriteConsole it stays out of pipes, whose reader did not see the typing.
void EchoConsole(std::string_view text);

// The next key, without waiting: Enter is '\r' and Backspace '\b'.
std::optional<char> ReadConsoleKey();

// For a front end: a queue of keys, and a copy of the screen that scrolls when it is full.
void TypeIntoConsole(std::string_view keys);
int ConsoleHeight();
bool SetConsoleHeight(int rows); // limited to MAX_CONSOLE_ROWS; false below 1
// Copies from the start of a row on, until `out` is full or the screen ends; nothing when there is no such row.
std::optional<int> ReadConsoleScreen(int first_row, std::span<char> out);

} // namespace os
