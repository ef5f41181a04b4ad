/*
 * Reads the header of a WAVE file held in memory by walking its chunks, and gives back either a
 * filled WavInfo or a refused one. S_GetWavInfo finds "RIFF" first, then searches for the format
 * and the data from the start of its contents, so those two may come in either order. Each Chunk
 * carries both the length that the file claims and a reader over the bytes really there, which is
 * how a cut-off file is told. The loop is read last, and can shorten the sample count.
 */
#include "sound/wav.h"

#include "foundation/byte_reader.h"
#include "foundation/console.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int FORMAT_PCM = 1;
constexpr int IDENTIFIER_SIZE = 4;
constexpr int CHUNK_HEADER_SIZE = 8;

struct Chunk {
    int64_t offset; // of its data, in the file
    int64_t length; // as it claims
    ByteReader data;

    // Chunks start at even offsets, so an odd length is followed by a padding byte: data at 44
    // with length 5 is followed by a chunk at 50.
    int64_t Next() const { return offset + length + length % 2; }
    bool CutShort() const { return data.Size() < length; }
};

// The reader is passed by value, so its seeks do not move the caller's. A negative length ends the
// search; otherwise the position grows by at least the header's 8 bytes each time, and the loop
// ends.
std::optional<Chunk> S_FindNextChunk(ByteReader file, int64_t from, std::string_view identifier)
{
    while (file.Contains(from, CHUNK_HEADER_SIZE)) {
        file.Seek(from);
        const bool wanted = file.Text(IDENTIFIER_SIZE) == identifier;
        const int64_t length = file.I32();
        if (length < 0)
            break;

        const Chunk chunk{file.Position(), length, file.Slice(file.Position(), std::min(length, file.Remaining()))};
        if (wanted)
            return chunk;
        from = chunk.Next();
    }
    return std::nullopt;
}

// Searches from the first chunk inside "RIFF".
std::optional<Chunk> S_FindChunk(const ByteReader& file, const Chunk& riff, std::string_view identifier)
{
    // Steps over the word "WAVE": with "RIFF" at 0 its data begins at 8, and the search at 12.
    return S_FindNextChunk(file, riff.offset + IDENTIFIER_SIZE, identifier);
}

struct Loop {
    int start = NO_LOOP;
    int64_t end = 0; // 0: where the data ends
    bool damaged = false;
};

// The first cue point starts the loop, and a marked region in the list that follows gives its length.
Loop ReadLoop(const ByteReader& file, const Chunk& riff)
{
    constexpr int CUE_SAMPLE_OFFSET = 24;
    constexpr int LIST_LENGTH_OFFSET = 16;

    Loop loop;
    auto cue = S_FindChunk(file, riff, "cue ");
    if (!cue)
        return loop;
    cue->data.Skip(CUE_SAMPLE_OFFSET);
    loop.start = cue->data.I32();
    loop.damaged = cue->data.Failed() || loop.start < NO_LOOP;

    if (auto list = S_FindNextChunk(file, cue->Next(), "LIST")) {
        list->data.Skip(LIST_LENGTH_OFFSET);
        const int64_t length = list->data.I32();
        if (list->data.Text(IDENTIFIER_SIZE) == "mark")
            loop.end = loop.start + length;
    }
    return loop;
}

WavInfo Refuse(const char* message)
{
    Con_PrintfNoUpdate("%s", message);
    return {};
}

// Returns a fresh record, not the half-filled one, because `channels` may have been read by now
// and must be 0 in a refusal.
WavInfo RefuseDamaged(const char* name, const char* what)
{
    Con_PrintfNoUpdate("Sound %s %s\n", name, what);
    WavInfo refused{};
    refused.damaged = true;
    return refused;
}

} // namespace

WavInfo S_GetWavInfo(const char* name, std::span<const uint8_t> bytes)
{
    const ByteReader file(bytes);
    const auto riff = S_FindNextChunk(file, 0, "RIFF");
    if (!riff || file.Slice(riff->offset, IDENTIFIER_SIZE).Text(IDENTIFIER_SIZE) != "WAVE")
        return Refuse("Missing RIFF/WAVE chunks\n");

    auto format = S_FindChunk(file, *riff, "fmt ");
    if (!format)
        return Refuse("Missing fmt chunk\n");
    if (format->data.I16() != FORMAT_PCM)
        return Refuse("Microsoft PCM format only\n");

    WavInfo info{};
    info.channels = format->data.I16();
    info.rate = format->data.I32();
    format->data.Skip(6); // byte rate and block alignment
    info.width = format->data.I16() / 8;

    const auto data = S_FindChunk(file, *riff, "data");
    if (!data)
        return Refuse("Missing data chunk\n");
    if (data->CutShort())
        return RefuseDamaged(name, "is cut short");
    if (info.rate <= 0 || info.width < 1 || info.width > 2)
        return RefuseDamaged(name, "has a bad rate or sample width");

    const Loop loop = ReadLoop(file, *riff);
    const int64_t stored = data->length / info.width;
    if (loop.end > stored)
        Sys_Error("Sound %s has a bad loop length", name);
    // A marked loop cuts off what follows it: start 100 and length 300 give 400 samples, even when
    // 500 are stored. NO_LOOP is -1 and so passes the next check.
    const int64_t samples = loop.end != 0 ? loop.end : stored;
    if (loop.damaged || loop.start >= samples)
        return RefuseDamaged(name, "has a loop outside its data");

    info.loopstart = loop.start;
    info.samples = int(samples);
    info.dataofs = int(data->offset);
    return info;
}
