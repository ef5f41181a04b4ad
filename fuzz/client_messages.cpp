// Moves and commands from two connected clients, one in the game and one yet to sign on. None may end the server.

#include "harness/conversation.h"
#include "harness/game.h"
#include "harness/stand_ins.h"
#include "harness/words.h"
#include "net/socket.h"
#include "support/engine.h"
#include "support/remote_player.h"

namespace fuzz {
namespace {

// The bits of a turn's kind.
constexpr int NEWCOMER = 0x01;
constexpr int SAME_FRAME = 0x02; // as the next turn
constexpr int DEAF = 0x04;       // acknowledges nothing
constexpr int AFTER_A_PAUSE = 0x08;
constexpr int THEN_RESTART = 0x10; // in the last turn: the operator changes the level
constexpr int COOPERATIVE = 0x20;  // in the first turn: rules that allow cheats and limit talk

constexpr double PAUSE_SECONDS = 2;

void Run(Input input)
{
    const std::vector<Turn> turns = SplitTurns(input);
    const bool cooperative = !turns.empty() && turns[0].kind & COOPERATIVE;
    if (cooperative)
        support::Run("coop 1; teamplay 1; hv_spam_rate 1; hv_tempmute 1");
    support::Run("map small; ban off");

    support::RemotePlayer player, newcomer(PEER_OTHER);
    player.Join({-40, 0, 25});
    for (const Turn& turn : turns) {
        support::RemotePlayer& sender = turn.kind & NEWCOMER ? newcomer : player;
        if (turn.kind & AFTER_A_PAUSE)
            PassTime(PAUSE_SECONDS);
        sender.Send(turn.data);
        if (!(turn.kind & SAME_FRAME))
            RunFrames(1);
        if (!(turn.kind & DEAF))
            sender.Receive();
        if (turn.kind & THEN_RESTART && &turn == &turns.back())
            support::Run("changelevel small");
    }
    RunFrames(2);
}

ByteWriter Command(std::string_view line)
{
    return WithString(ByteWriter().Byte(clc_stringcmd), line);
}

ByteWriter Move(int buttons, int impulse)
{
    ByteWriter move = ByteWriter().Byte(clc_move).Float(1.5f).Short(1000).Short(2000).Short(0);
    return move.Short(320).Short(-100).Short(50).Byte(buttons).Byte(impulse);
}

// clang-format off
constexpr const char* COMMANDS[] = {
    "status", "ping", "god", "notarget", "fly", "noclip", "give h 100", "give 7", "give r 5", "give a 90",
    "give s 9", "name other",
    "color 4 13", "say hello", "say_team \"hello\"", "tell p0 hello", "kill", "pause", "prespawn", "spawn", "begin",
    "kick # 2 go away", "kick p0", "ban 10.0.0.1", "kcexec use_weapons",
};
// clang-format on

Seeds Conversations()
{
    Seeds seeds = {.words = {std::begin(EXTREME_NUMERALS), std::end(EXTREME_NUMERALS)}};
    seeds.words.emplace_back(TURN_MARK);
    for (const char* line : COMMANDS) {
        const ByteWriter command = Command(line);
        seeds.words.emplace_back(command.bytes.begin(), command.bytes.end());
        for (const int rules : {0, COOPERATIVE})
            seeds.inputs.push_back(JoinTurns({{rules, command}, {NEWCOMER, command}, {0, Move(BUTTON_ATTACK, 0)}}));
    }
    seeds.inputs.push_back(JoinTurns({{NEWCOMER, Command("prespawn")},
                                      {NEWCOMER, Command("spawn")},
                                      {NEWCOMER, Command("begin")},
                                      {0, Move(BUTTON_JUMP, 10)},
                                      {THEN_RESTART, ByteWriter().Byte(clc_nop).Byte(clc_disconnect)}}));
    return seeds;
}

} // namespace

const Target TARGET = {StartServer, Conversations, Run, ResetGame, Errors::FAIL};

} // namespace fuzz
