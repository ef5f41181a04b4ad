/*
 * Collects a chat message one key at a time and sends it as a say or say_team command. Append and
 * Truncate keep the buffer ended by a NUL and chat_bufferlen in step with it; Enter and Escape
 * both empty it and return the keys to the game.
 */
#include "ui/chat_line.h"

#include "foundation/command.h"
#include "foundation/text.h"
#include "ui/keys.h"
#include "ui/paste.h"

#include <algorithm>

char chat_buffer[64];
int chat_bufferlen;
bool chat_team;

namespace {

constexpr int MAX_CHAT = 44;
constexpr int MAX_TEAM_CHAT = 42;

// Chat is shown in the font's alternate half anyway, and a quote from there cannot end the command's quoted text.
constexpr char INERT_QUOTE = static_cast<char>('"' | 0x80);

void Append(char character)
{
    // The length stops at 44 or 42, so the NUL fits in the 64 bytes, and the rest of a long paste
    // is dropped.
    if (chat_bufferlen >= (chat_team ? MAX_TEAM_CHAT : MAX_CHAT))
        return;
    chat_buffer[chat_bufferlen++] = character;
    chat_buffer[chat_bufferlen] = '\0';
}

void Truncate(int length)
{
    chat_bufferlen = length;
    chat_buffer[length] = '\0';
}

void Send()
{
    std::replace(chat_buffer, chat_buffer + chat_bufferlen, '"', INERT_QUOTE);
    Cbuf_AddText(COM_FormatTemp("%s \"%s\"\n", chat_team ? "say_team" : "say", chat_buffer));
}

} // namespace

void Key_Message(int key, int ch)
{
    if (key == KEY_ENTER || key == KEY_ESCAPE) {
        if (key == KEY_ENTER)
            Send();
        key_dest = KEYDEST_GAME;
        Truncate(0);
    } else if (const auto pasted = Key_PastedText(key)) {
        std::for_each(pasted->begin(), pasted->end(), Append);
    } else if (key == KEY_BACKSPACE) {
        Truncate(std::max(chat_bufferlen - 1, 0));
    } else if (IsPrintable(ch)) {
        Append(static_cast<char>(ch));
    }
}
