#include "net/rcon.h"

#include "foundation/command.h"
#include "net/control.h"

#include <cstring>
#include <string>

Cvar rcon_password{"rcon_password", ""};
Cvar rcon_server{"rcon_server", ""};

namespace {

constexpr int REPLY_RESERVE = 64;

Sizebuf* rcon_message; // the reply, while a remote command runs

// Collects the output for as long as it lives, so that a command that ends in an error leaves nothing behind.
class OutputCapture {
public:
    explicit OutputCapture(Sizebuf& reply) { rcon_message = &reply; }
    ~OutputCapture() { rcon_message = nullptr; }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;
};

// Takes the same time however much of the attempt is right. The secret is not empty.
bool MatchesSecret(std::string_view attempt, std::string_view secret)
{
    std::size_t difference = attempt.size() ^ secret.size();
    for (std::size_t i = 0; i < attempt.size(); i++)
        difference |= std::uint8_t(attempt[i] ^ secret[i % secret.size()]);
    return difference == 0;
}

} // namespace

void Rcon_AnswerRequest(const ControlLink& asker)
{
    const std::string password = MSG_ReadString();
    const std::string command = MSG_ReadString();

    ControlMessage reply(CTRL_REP_RCON);
    if (!*rcon_password.string) {
        reply.String("rcon is disabled on this server");
    } else if (!MatchesSecret(password, rcon_password.string)) {
        reply.String("incorrect password");
    } else {
        const OutputCapture capture(reply.String("").Buffer());
        Cmd_ExecuteString(command.c_str(), src_command);
    }
    reply.Send(asker);
}

bool Rcon_AppendOutput(const char* text)
{
    if (!rcon_message || int(std::strlen(text)) + REPLY_RESERVE > rcon_message->room())
        return false;
    SZ_Print(*rcon_message, text);
    return true;
}

void Rcon_NoteVariableSet(const Cvar& variable)
{
    if (!rcon_message)
        return;
    const int name_and_value = int(std::strlen(variable.name) + std::strlen(variable.string));
    if (rcon_message->cursize >= rcon_message->maxsize - name_and_value - REPLY_RESERVE)
        return;
    for (const char* piece : {"\"", variable.name, "\" set to \"", variable.string, "\"\n"})
        SZ_Print(*rcon_message, piece);
}
