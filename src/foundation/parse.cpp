/*
 * Splits text into tokens one call at a time: the caller passes each returned position back in
 * until it gets null. An empty quoted string yields an empty token but a position that is not
 * null, so the end must be told by the position.
 */
#include "foundation/parse.h"

#include "foundation/text.h"

#include <cstring>

char com_token[1024];

namespace {

// Ends a word and stands alone. A ':' also stands alone, but only where a token starts: "host:26000" is one word.
bool IsSeparator(char c)
{
    return c == '{' || c == '}' || c == '(' || c == ')' || c == '\'';
}

const char* SkipSpaceAndComments(const char* text)
{
    while (*text) {
        if (COM_IsSpace(*text))
            text++;
        else if (text[0] == '/' && text[1] == '/')
            text += std::strcspn(text, "\n");
        else
            break;
    }
    return text;
}

const char* TakeToken(std::span<char> token, const char* begin, const char* end)
{
    COM_CopyString(token, {begin, end});
    return end;
}

} // namespace

const char* COM_Parse(const char* text)
{
    return COM_Parse(text, com_token);
}

const char* COM_Parse(const char* text, std::span<char> token)
{
    token[0] = '\0';
    if (!text)
        return nullptr;
    text = SkipSpaceAndComments(text);
    if (!*text)
        return nullptr;

    if (*text == '"') {
        const char* end = TakeToken(token, text + 1, text + 1 + std::strcspn(text + 1, "\""));
        // Steps over the closing quote; an unclosed string runs to the end of the text.
        return *end ? end + 1 : end;
    }
    if (IsSeparator(*text) || *text == ':')
        return TakeToken(token, text, text + 1);

    const char* end = text;
    // Also stops at the final NUL, which COM_IsSpace counts as white space. A "//" inside a word
    // does not end it.
    while (!COM_IsSpace(*end) && !IsSeparator(*end))
        end++;
    return TakeToken(token, text, end);
}
