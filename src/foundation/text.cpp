/*
 * Text helpers over bounded buffers. Appending measures what is there and hands the rest of the
 * buffer to the bounded copy, while the printf-like functions funnel their arguments through one
 * call to vsnprintf. COM_FormatTemp and COM_MakeBar return static storage, so their results are
 * overwritten by later calls and are not for use from several threads.
 */
#include "foundation/text.h"

#include "foundation/memory.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int COM_CopyString(std::span<char> destination, std::string_view source)
{
    if (!destination.empty()) {
        const size_t length = std::min(source.size(), destination.size() - 1);
        // `move` rather than `copy`, because the source may overlap the destination. With 4 bytes
        // of room, "hello" is stored as "hel" and 5 is returned, so a result of at least the
        // buffer's size means a cut.
        std::char_traits<char>::move(destination.data(), source.data(), length);
        destination[length] = '\0';
    }
    return int(source.size());
}

int COM_AppendString(std::span<char> destination, std::string_view source)
{
    // A destination without a NUL counts as full: the subspan is then empty and nothing is
    // written.
    const size_t used = strnlen(destination.data(), destination.size());
    return int(used) + COM_CopyString(destination.subspan(used), source);
}

void COM_VFormatString(std::span<char> buffer, const char* format, va_list arguments)
{
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
}

void COM_FormatString(std::span<char> buffer, const char* format, ...)
{
    FORMAT_ARGUMENTS(buffer, format);
}

const char* COM_FormatTemp(const char* format, ...)
{
    static char buffers[8][1024];
    static size_t calls;

    const std::span<char> buffer = buffers[calls++ % std::size(buffers)];
    FORMAT_ARGUMENTS(buffer, format);
    return buffer.data();
}

char* COM_DuplicateString(std::string_view text)
{
    auto* copy = static_cast<char*>(Z_Malloc(int(text.size()) + 1));
    text.copy(copy, text.size());
    return copy;
}

char* COM_TrimLeadingSpace(char* text)
{
    assert(text != nullptr);
    const char* start = text + std::strspn(text, " \t\n\v\f\r");
    // The extra 1 moves the NUL along with the text.
    std::memmove(text, start, std::strlen(start) + 1);
    return text;
}

const char* COM_MakeBar(int length)
{
    constexpr char BAR_MIDDLE = 30;
    constexpr int MAX_LENGTH = 40;
    static char bar[MAX_LENGTH + 1];

    *std::fill_n(bar, std::clamp(length, 0, MAX_LENGTH), BAR_MIDDLE) = '\0';
    return bar;
}

bool COM_EqualNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool COM_StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return COM_EqualNoCase(text.substr(0, prefix.size()), prefix);
}

int COM_ParseInt(const char* text)
{
    // Where `long` is wider than `int`, a plain cast would wrap, so 3000000000 becomes INT_MAX
    // here.
    return int(std::clamp<long>(std::strtol(text, nullptr, 10), INT_MIN, INT_MAX));
}
