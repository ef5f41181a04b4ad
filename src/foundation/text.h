// Bounded copying and formatting of text. What does not fit is cut silently; the result always ends in a NUL.
#pragma once

#include "foundation/system.h"

#include <cstdarg>
#include <span>
#include <string_view>

// Both return the length that the result would have had with room enough. The source may lie in the destination.
int COM_CopyString(std::span<char> destination, std::string_view source);
int COM_AppendString(std::span<char> destination, std::string_view source);

void COM_FormatString(std::span<char> buffer, const char* format, ...) PRINTF_FORMAT(2);
void COM_VFormatString(std::span<char> buffer, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

// Inside a printf-like function: formats its own "..." into the buffer.
#define FORMAT_ARGUMENTS(buffer, format)                                                                               \
    do {                                                                                                               \
        va_list arguments_;                                                                                            \
        va_start(arguments_, format);                                                                                  \
        COM_VFormatString(buffer, format, arguments_);                                                                 \
        va_end(arguments_);                                                                                            \
    } while (false)

// At most 1023 characters, valid for the next 7 calls.
const char* COM_FormatTemp(const char* format, ...) PRINTF_FORMAT(1);

char* COM_DuplicateString(std::string_view text); // in the zone
char* COM_TrimLeadingSpace(char* text);
const char* COM_MakeBar(int length); // at most 40 of the font's middle bar pieces

bool COM_EqualNoCase(std::string_view a, std::string_view b);
bool COM_StartsWithNoCase(std::string_view text, std::string_view prefix);

// A decimal integer as the C library's atoi reads it, but saturating.
int COM_ParseInt(const char* text);
