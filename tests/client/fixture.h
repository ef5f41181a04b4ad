// A client that is watching a demo in an empty room, and hand-written server messages to feed it.
#pragma once

#include "client/client.h"
#include "gamedata/bytes.h"
#include "support/engine.h"

#include <gmock/gmock.h>
#include <initializer_list>

using testing::HasSubstr;
using testing::Not;

// Codes are written as plain numbers, so that the tests also pin the protocol down.
struct Message {
    Message() = default;
    Message(std::initializer_list<int> values) { Bytes(values); }

    Message& Bytes(std::initializer_list<int> values);
    Message& Short(int value);
    Message& Long(int value);
    Message& Float(float value);
    Message& Point(const Vector3& point);
    Message& String(std::string_view text);
    Message& Then(const Message& more);

    gamedata::ByteWriter out;
};

using Names = std::vector<std::string>;
constexpr int PLAYER_SLOTS = 4;
constexpr int CRATE_MODEL = 2;

Message Greeting(const Names& models = {"maps/room.bsp", "*1"}, const Names& sounds = {"misc/talk.wav"});
Message Time(float seconds);
Message Print(std::string_view text);

// An update that shows the entity as a crate. The yaw is in 256ths of a turn.
Message CrateAt(int number, const Vector3& origin, int yaw = 0, int effects = 0);

// A demo file that signs on in the room at time 1, and goes on with the messages.
gamedata::Bytes Demo(const std::vector<Message>& messages, const char* header = "-1\n");

// Parses the message; returns what that printed, a recoverable error's text included.
std::string Feed(const Message& message);

// The room reaches from -256 to 256 across, and from 0 to 256 up.
class Watching : public testing::Test {
protected:
    void SetUp() override;

    // Starts afresh, and runs the frame that signs on.
    static std::string Play(const gamedata::Bytes& demo = Demo({}));
};

MATCHER_P(IsNear, expected, "")
{
    return VectorLength(arg - expected) < 0.1f;
}

void PrintTo(const Vector3& vector, std::ostream* out);
