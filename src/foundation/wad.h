// The archive of 2-D graphics, which stays on the hunk for the whole run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

// A picture lump or ".lmp" file: the size, then that many palette indices, row by row.
struct PicHeader {
    int32_t width;
    int32_t height;
};

struct PicData : PicHeader {
    std::span<const uint8_t> pixels;
};

void W_LoadWadFile(const char* name);

// Names are compared without regard to case. A missing lump is fatal.
std::span<uint8_t> W_GetLumpData(const char* name);
PicData W_GetPicture(const char* name); // a damaged picture is fatal too

// Nothing when the bytes do not hold the whole picture.
std::optional<PicData> W_ReadPicture(std::span<const uint8_t> bytes);
