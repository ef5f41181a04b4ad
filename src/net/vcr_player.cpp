/*
 * Stands in for the network during a playback: VCR_DRIVER answers the engine's calls from the
 * file. The engine has to repeat the recorded calls in the same order and at the same host times.
 * One event is held in `next`; a call checks it, takes its result and then loads the following
 * one. VCR_ReadHeader must run first, since it places the cursor that VCR_Init reads the first
 * event from. A mismatch, a bad event or the end of the file stops the run through Sys_Error.
 */
#include "net/vcr_player.h"

#include "foundation/arguments.h"
#include "foundation/byte_reader.h"
#include "foundation/file_handles.h"
#include "foundation/system.h"
#include "host/host.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* END_OF_PLAYBACK = "=== END OF PLAYBACK===\n";
constexpr const char* MISMATCH = "VCR missmatch";
constexpr int LONGEST_ARGUMENT = 1 << 17;
constexpr double LATEST_TIME = 1e9;

struct Event {
    const char* fault; // why there is no event here, or null
    double time;
    VcrOp op;
    std::int32_t connection_tag;
    std::int32_t result;
    int size; // of the address text or the message
    std::uint8_t data[NET_MAXMESSAGE];
};

// A place in the file. A copy can read ahead without disturbing the original.
struct Cursor {
    int file;
    int position = 0;
    bool at_end = false;

    void Read(void* destination, int size)
    {
        // Copies of a cursor share one file handle, so each read first returns to its own
        // position.
        Sys_FileSeek(file, position);
        const int got = Sys_FileRead(file, destination, size);
        position += got;
        at_end |= got != size;
    }

    std::int32_t ReadLong()
    {
        // Zeroed so that a read cut short still yields a defined value; at_end, once set, stays
        // set and tells of it.
        std::uint8_t bytes[sizeof(std::int32_t)] = {};
        Read(bytes, sizeof bytes);
        return ByteReader(bytes).I32();
    }
};

Cursor cursor; // behind `next`
Event next;

// Returns what is wrong with the event, if anything.
const char* ReadEventBody(Cursor& from, Event& event)
{
    if (event.op < VcrOp::NewConnection || event.op > VcrOp::CanSendMessage)
        return "VCR_ReadNext: bad op";
    // Put as a negated range so that a NaN fails too.
    if (!(event.time >= 0 && event.time < LATEST_TIME))
        return "VCR_ReadNext: bad time";

    if (event.op == VcrOp::NewConnection) {
        event.size = event.connection_tag ? NET_NAMELEN : 0;
    } else {
        event.result = from.ReadLong();
        event.size = event.op == VcrOp::GetMessage && event.result > 0 ? from.ReadLong() : 0;
    }
    // Has to precede the read, which would otherwise run past the end of data.
    if (event.size < 0 || event.size > NET_MAXMESSAGE)
        return "VCR_ReadNext: bad length";

    from.Read(event.data, event.size);
    return nullptr;
}

void ReadEvent(Cursor& from, Event& event)
{
    // Going through an unsigned type keeps a low half with its top bit set from spreading ones
    // over the high half.
    const std::uint64_t low = std::uint32_t(from.ReadLong());
    const std::uint64_t high = std::uint32_t(from.ReadLong());
    event.time = std::bit_cast<double>(high << 32 | low);
    event.op = VcrOp(from.ReadLong());
    event.connection_tag = from.ReadLong();
    // In a truncated file the missing bytes read as zeros and may look like a bad op; the check
    // for the end then replaces that fault.
    event.fault = ReadEventBody(from, event);

    // A run that crashed leaves a file that stops anywhere.
    if (from.at_end)
        event.fault = END_OF_PLAYBACK;
}

void VCR_ReadNext()
{
    ReadEvent(cursor, next);
    if (next.fault)
        Sys_Error("%s", next.fault);
}

std::string ReadArgument()
{
    const int size = cursor.ReadLong();
    // The clamp limits what a damaged length can allocate. A length of 0 gives a text of 1 byte,
    // and the comparison below then rejects it.
    std::string argument(std::size_t(std::clamp(size, 1, LONGEST_ARGUMENT)), '\0');
    cursor.Read(argument.data(), int(argument.size()));
    if (cursor.at_end || size != std::ssize(argument))
        Sys_Error("Invalid argument in vcr file\n");
    return argument;
}

std::int32_t Replay(VcrOp op, const KSocket& sock, const char* mismatch = MISMATCH)
{
    // The kind of call, the host time and the connection must all agree with the recording.
    if (!VCR_ComesNext(op) || next.connection_tag != sock.connection_tag)
        Sys_Error("%s", mismatch);

    const std::int32_t result = next.result;
    // The message must be copied out before VCR_ReadNext overwrites the event.
    if (op == VcrOp::GetMessage && result > 0) {
        SZ_Clear(net_message);
        SZ_Write(net_message, next.data, next.size);
    }
    VCR_ReadNext();
    return result;
}

bool VCR_Init()
{
    VCR_ReadNext();
    return true;
}

KSocket* VCR_CheckNewConnections()
{
    KSocket* sock = next.connection_tag ? NET_NewKSocket() : nullptr;
    // A recorded connection for which no record is free counts as a mismatch, because its later
    // events could not be matched.
    if (!VCR_ComesNext(VcrOp::NewConnection) || (next.connection_tag && !sock))
        Sys_Error("%s", MISMATCH);

    if (sock) {
        // Taking over the recorded tag is what lets Replay recognize this connection's events.
        sock->connection_tag = next.connection_tag;
        // The low eight bits: tag 769 gives kind 1.
        sock->peer_kind = PeerKind(next.connection_tag & ((1 << VCR_TAG_KIND_BITS) - 1));
        // Leaves out the last byte, which is still zero from NET_NewKSocket and ends the text.
        std::copy_n(next.data, NET_NAMELEN - 1, sock->address);
    }
    VCR_ReadNext();
    return sock;
}

Received VCR_GetMessage(KSocket& sock)
{
    // Keeps a damaged result within the values of the enumeration.
    return std::clamp(Received(Replay(VcrOp::GetMessage, sock)), Received::Error, Received::Unreliable);
}

Sent VCR_SendMessage(KSocket& sock, const Sizebuf&)
{
    return std::clamp(Sent(Replay(VcrOp::SendMessage, sock)), Sent::Error, Sent::Ok);
}

bool VCR_CanSendMessage(KSocket& sock)
{
    return Replay(VcrOp::CanSendMessage, sock, "VCR mismatch") != 0;
}

} // namespace

const NetDriver VCR_DRIVER = {
    .name = "Playback",
    .Init = VCR_Init,
    .Connect = [](const char*) -> KSocket* { return nullptr; },
    .CheckNewConnections = VCR_CheckNewConnections,
    .GetMessage = VCR_GetMessage,
    .SendMessage = VCR_SendMessage,
    .SendUnreliableMessage = VCR_SendMessage,
    .CanSendMessage = VCR_CanSendMessage,
};

void VCR_ReadHeader(int file)
{
    cursor = {file};
    if (cursor.ReadLong() != VCR_SIGNATURE)
        Sys_Error("Invalid signature in vcr file\n");

    // The command line refers to these texts for the rest of the run.
    static std::vector<std::string> arguments;
    for (int count = cursor.ReadLong(); count > 0; count--)
        arguments.push_back(ReadArgument());

    // The recording leaves out the program's own name, so the current one is used. The pointers
    // are gathered only when the vector is complete, since its growth could move the texts.
    std::vector<const char*> argv = {com_argv[0]};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    COM_InitArgv(int(argv.size()), argv.data());
}

void VCR_FollowRecordedClock()
{
    host_time = next.time;

    // Looks ahead, on a copy, for the first event of another time: with events at 10.0, 10.0 and
    // 10.05 the frame starts at 10.0 and lasts 0.05. If there is none, host_frametime keeps its
    // value.
    Cursor ahead = cursor;
    Event later;
    do
        ReadEvent(ahead, later);
    while (!later.fault && later.time == host_time);

    // The last frame's length is not in the file.
    if (!later.fault && later.time > host_time)
        host_frametime = later.time - host_time;
}

bool VCR_ComesNext(VcrOp op)
{
    // Exact equality holds because host_time is itself taken from the file.
    return next.op == op && next.time == host_time;
}
