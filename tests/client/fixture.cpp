/*
 * Writes server messages byte by byte, packs them into demo files and hands them to the client.
 * The Message methods append and return the same message, so chained calls read in the order of
 * the bytes. Watching::SetUp writes the map and boots the client, then Play signs it on from a
 * demo.
 */
#include "fixture.h"

#include "client/parse.h"
#include "gamedata/map_builder.h"
#include "host/errors.h"

Message& Message::Bytes(std::initializer_list<int> values)
{
    // The mask turns a negative value into its low byte: yaw -120 becomes 136.
    for (const int value : values)
        out.Byte(value & 255);
    return *this;
}

Message& Message::Short(int value)
{
    return Bytes({value, value >> 8});
}

Message& Message::Long(int value)
{
    return Short(value).Short(value >> 16);
}

Message& Message::Float(float value)
{
    out.Float(value);
    return *this;
}

Message& Message::Point(const Vector3& point)
{
    // Coordinates travel as whole eighths: 12.5 becomes 100.
    return Short(int(point.x * 8)).Short(int(point.y * 8)).Short(int(point.z * 8));
}

Message& Message::String(std::string_view text)
{
    out.Text(text).Byte(0);
    return *this;
}

Message& Message::Then(const Message& more)
{
    out.Append(more.out.bytes);
    return *this;
}

Message Greeting(const Names& models, const Names& sounds)
{
    Message message = Message{11}.Long(15).Bytes({PLAYER_SLOTS, 0}).String("An empty room");
    // An empty name ends each list.
    for (const Names* list : {&models, &sounds}) {
        for (const std::string& name : *list)
            message.String(name);
        message.String("");
    }
    return message.Bytes({5}).Short(1).Bytes({25, 1});
}

Message Time(float seconds)
{
    return Message{7}.Float(seconds);
}

Message Print(std::string_view text)
{
    return Message{8}.String(text);
}

Message CrateAt(int number, const Vector3& origin, int yaw, int effects)
{
    // The first two bytes are flags that announce the fields after them, so the fields and their
    // order must change together with them.
    Message update{0x9f, 0x24, number, CRATE_MODEL, effects};
    return update.Short(int(origin.x * 8)).Short(int(origin.y * 8)).Bytes({yaw}).Short(int(origin.z * 8));
}

gamedata::Bytes Demo(const std::vector<Message>& messages, const char* header)
{
    // The sign-on stages come in order, and the first entity update completes them. It puts the
    // viewer, entity 1, 64 units up.
    std::vector<Message> all = {Greeting(), Message{25, 2}, Message{25, 3, 3, STAT_HEALTH}.Long(100),
                                Time(1).Then(CrateAt(1, {0, 0, 64}))};
    all.insert(all.end(), messages.begin(), messages.end());

    gamedata::ByteWriter file;
    file.Text(header);
    // A record is the message's length, three view angles, then its bytes.
    for (const Message& message : all)
        file.Long(message.out.size()).Vector({}).Append(message.out.bytes);
    return file.bytes;
}

std::string Feed(const Message& message)
{
    // Drops older output, so that the result holds just what this message prints.
    support::TakeOutput();
    SZ_Clear(net_message);
    SZ_Write(net_message, message.out.bytes);
    try {
        CL_ParseServerMessage();
    } catch (const HostAbortFrame&) {
    }
    return support::TakeOutput();
}

void Watching::SetUp()
{
    gamedata::MapBuilder room = gamedata::OneRoom();
    // Becomes model `*1`, which Greeting lists second, as CRATE_MODEL expects.
    room.AddSubmodel(gamedata::Box{{-8, -8, -8}, {8, 8, 8}});
    support::WriteGameFile("maps/room.bsp", room.Build());
    support::BootClient({"-simsound"});
    Play();
    ASSERT_EQ(cls.signon, SIGNONS);
}

std::string Watching::Play(const gamedata::Bytes& demo)
{
    support::WriteGameFile("test.dem", demo);
    const std::string printed = support::Run("startdemos; playdemo test");
    support::RunFrames(1);
    return printed + support::TakeOutput();
}

void PrintTo(const Vector3& vector, std::ostream* out)
{
    *out << '(' << vector.x << ' ' << vector.y << ' ' << vector.z << ')';
}
