// The one tokenizer, for script lines, entity text and saved games.
#pragma once

#include <span>

extern char com_token[1024];

// Reads the next token into `com_token` and returns the position after it; null when no token is left.
// A token that is too long is cut, but consumed whole.
const char* COM_Parse(const char* text);

// The same into the caller's buffer, for code that may run while somebody else is parsing.
const char* COM_Parse(const char* text, std::span<char> token);

// Bytes above 127 count as white space, like control characters.
constexpr bool COM_IsSpace(char c)
{
    return static_cast<signed char>(c) <= ' ';
}
