/*
 * Records a run's network events, and sets the program up to replay such a recording. Host_InitVCR
 * picks the mode from the command line; a recording writes its header at once, and the VCR_Record
 * functions then append one event per call. Bytes reach the file only in Record mode, so changing
 * vcr_mode is enough to stop, while the file stays open until VCR_Shutdown.
 */
#include "net/vcr.h"

#include "foundation/arguments.h"
#include "foundation/byte_order.h"
#include "foundation/console.h"
#include "foundation/file_handles.h"
#include "foundation/random.h"
#include "host/host.h"
#include "net/net.h"
#include "net/vcr_player.h"

#include <bit>
#include <cstring>
#include <utility>

VcrMode vcr_mode;

namespace {

constexpr const char* VCR_FILE_NAME = "kerfu.vcr";
constexpr int NO_FILE = -1;

int vcr_file = NO_FILE;

void Write(const void* data, int size)
{
    // After a failure the mode is no longer Record, so the remaining writes of the same event do
    // nothing and the message appears once.
    if (vcr_mode == VcrMode::Record && Sys_FileWrite(vcr_file, data, size) != size) {
        Con_Printf("Could not write %s; the recording has stopped\n", VCR_FILE_NAME);
        VCR_StopRecording();
    }
}

void WriteLong(std::int32_t value)
{
    const std::int32_t stored = LittleLong(value);
    Write(&stored, sizeof stored);
}

void StartRecording()
{
    vcr_file = Sys_FileOpenWrite(VCR_FILE_NAME);
    // Must precede the header, as Write ignores its data in any other mode.
    vcr_mode = VcrMode::Record;

    WriteLong(VCR_SIGNATURE);
    WriteLong(com_argc - 1);
    for (int i = 1; i < com_argc; i++) {
        // The swap makes the recorded command line, once it is put back, describe a playback.
        const char* argument = std::strcmp(com_argv[i], "-record") == 0 ? "-playback" : com_argv[i];
        const int size = int(std::strlen(argument)) + 1;
        WriteLong(size);
        Write(argument, size);
    }
}

void StartPlayback(HostParms& parms)
{
    if (com_argc != 2)
        Sys_Error("No other parameters allowed with -playback\n");
    if (Sys_FileOpenRead(VCR_FILE_NAME, vcr_file) < 0)
        Sys_Error("playback file not found\n");

    vcr_mode = VcrMode::Playback;
    VCR_ReadHeader(vcr_file);
    // Copied after VCR_ReadHeader, which has replaced the command line by the recorded one.
    parms.argc = com_argc;
    parms.argv = com_argv;
}

std::int32_t TagOf(KSocket& sock)
{
    constexpr int SERIALS = 1 << 20;
    static int serial;

    if (!sock.connection_tag) {
        // Serials run from 1 to 1 << 20, so a tag is never 0, which means no connection, and still
        // fits 32 bits after the shift. Serial 3 with peer kind 1 gives 3 * 256 + 1 = 769.
        serial = serial % SERIALS + 1;
        sock.connection_tag = serial << VCR_TAG_KIND_BITS | sock.peer_kind;
    }
    return sock.connection_tag;
}

void WriteHead(VcrOp op, std::int32_t tag)
{
    // The bits are stored, not a rounded value, because a replay compares times for equality.
    const auto time = std::bit_cast<std::uint64_t>(host_time);
    WriteLong(std::int32_t(time));
    WriteLong(std::int32_t(time >> 32));
    WriteLong(std::int32_t(op));
    WriteLong(tag);
}

} // namespace

void Host_InitVCR(HostParms& parms)
{
    if (COM_CheckParm("-playback"))
        StartPlayback(parms);
    else if (COM_CheckParm("-record"))
        StartRecording();
}

void VCR_Shutdown()
{
    vcr_mode = VcrMode::Off;
    if (vcr_file != NO_FILE) {
        Con_Printf("Closing vcrfile.\n");
        Sys_FileClose(std::exchange(vcr_file, NO_FILE));
    }
}

bool VCR_BeginFrame()
{
    if (vcr_mode == VcrMode::Off)
        return false;

    // A replay knows a frame's length only as the difference of two host times, so the recorded run rounds it so too.
    if (vcr_mode == VcrMode::Record)
        host_frametime = (host_time + host_frametime) - host_time;
    else
        VCR_FollowRecordedClock();

    // Seeded from the low half of the time's bits, so a replayed frame with the same host_time
    // draws the same numbers.
    com_random = RandomGenerator(std::uint32_t(std::bit_cast<std::uint64_t>(host_time)));
    return true;
}

void VCR_RecordNewConnection(KSocket* sock)
{
    if (vcr_mode != VcrMode::Record)
        return;

    WriteHead(VcrOp::NewConnection, sock ? TagOf(*sock) : 0);
    if (sock)
        Write(sock->address, NET_NAMELEN);
}

void VCR_RecordResult(VcrOp op, KSocket& sock, int result)
{
    if (vcr_mode != VcrMode::Record)
        return;

    WriteHead(op, TagOf(sock));
    WriteLong(result);
    if (op == VcrOp::GetMessage && result > 0) {
        WriteLong(net_message.cursize);
        Write(net_message.data, net_message.cursize);
    }
}

void VCR_StopRecording()
{
    if (vcr_mode == VcrMode::Record)
        vcr_mode = VcrMode::Off;
}
