// The command buffer: pending console text, cut into lines and run once a frame.

#include "foundation/command.h"
#include "foundation/command/internal.h"
#include "foundation/console.h"
#include "foundation/message.h"
#include "foundation/text.h"

#include <algorithm>

namespace {

constexpr int CMD_TEXT_SIZE = 8192;
constexpr int MAX_COMMAND_LINE = 1024;

// An alias or script that ends by calling itself never fills the buffer, but would never let the frame end.
constexpr int MAX_INSERTIONS_A_RUN = 4096;

Sizebuf cmd_text;
bool cmd_wait;
unsigned run_number = 1;
int insertions;

std::string_view Pending()
{
    return {reinterpret_cast<const char*>(cmd_text.data), size_t(cmd_text.cursize)};
}

bool Overflow()
{
    Con_Printf("Cbuf_AddText: overflow\n");
    return false;
}

size_t LengthOfFirstLine(std::string_view text)
{
    // What follows "cmd" is the server's to cut up.
    const bool forwarded = text.starts_with("cmd ");
    bool quoted = false;
    for (size_t i = 0; i < text.size(); i++) {
        quoted ^= text[i] == '"';
        if (text[i] == '\n' || (text[i] == ';' && !quoted && !forwarded))
            return i;
    }
    return text.size();
}

// The line leaves the buffer before it runs, since running it may insert more.
void TakeFirstLine(std::span<char> line)
{
    const std::string_view text = Pending();
    const size_t length = LengthOfFirstLine(text);
    COM_CopyString(line, text.substr(0, length));

    const std::string_view rest = text.substr(std::min(length + 1, text.size()));
    std::copy(rest.begin(), rest.end(), cmd_text.data);
    cmd_text.cursize = int(rest.size());
}

} // namespace

void Cbuf_Init()
{
    SZ_Alloc(cmd_text, CMD_TEXT_SIZE);
}

int Cbuf_FreeSpace()
{
    return cmd_text.room() - 1;
}

bool Cbuf_AddText(std::string_view text)
{
    if (text.size() > size_t(Cbuf_FreeSpace()))
        return Overflow();
    SZ_Write(cmd_text, text.data(), int(text.size()));
    return true;
}

bool Cbuf_InsertText(std::string_view text)
{
    if (++insertions > MAX_INSERTIONS_A_RUN)
        return Overflow();

    const int pending = cmd_text.cursize;
    if (!Cbuf_AddText(text))
        return false;
    std::rotate(cmd_text.data, cmd_text.data + pending, cmd_text.data + cmd_text.cursize);
    return true;
}

void Cbuf_Execute()
{
    run_number++;
    insertions = 0;
    while (cmd_text.cursize > 0) {
        char line[MAX_COMMAND_LINE];
        TakeFirstLine(line);
        Cmd_ExecuteString(line, src_command);
        if (cmd_wait) {
            cmd_wait = false;
            break;
        }
    }
}

unsigned Cbuf_RunNumber()
{
    return run_number;
}

void Cmd_Wait_f()
{
    cmd_wait = true;
}
