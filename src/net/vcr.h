// Recording every network event of a run (-record), so that it can be run again from the file alone (-playback).
//
// The file, little-endian: a signature; the number of arguments, each then as a length and a text with its NUL; then
// the events. An event is the host time (a double), its VcrOp, its connection's tag, and what VcrOp says.
#pragma once

#include <cstdint>

struct HostParms;
struct KSocket;

enum class VcrMode { Off, Record, Playback };

enum class VcrOp : std::int32_t {
    NewConnection = 1, // unless the tag is 0 for none: NET_NAMELEN bytes of address text
    GetMessage,        // the result; when that is a message, its length and its bytes
    SendMessage,       // the result, reliable or not
    CanSendMessage,    // the result
};

constexpr std::int32_t VCR_SIGNATURE = 0x56435231;

// A tag's low byte is the peer's kind, which decides how its moves are read and has no other place in the file.
constexpr int VCR_TAG_KIND_BITS = 8;

extern VcrMode vcr_mode;

// Opens the file. Under -playback the recorded arguments become the command line.
void Host_InitVCR(HostParms& parms);
void VCR_Shutdown();

// Called at the start of every frame that runs, once host_frametime is known. While recording or replaying it
// makes the frame's length and its random numbers follow from the times in the file, and returns true.
bool VCR_BeginFrame();

// These do nothing unless recording. A received message is taken from net_message.
void VCR_RecordNewConnection(KSocket* sock);
void VCR_RecordResult(VcrOp op, KSocket& sock, int result);

// Called before the program quits: a replay, which nobody tells to quit, could not follow the farewells.
void VCR_StopRecording();
