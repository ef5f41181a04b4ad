// Animated mesh models as they lie in the cache.
#pragma once

#include "foundation/math.h"

#include <cstddef>
#include <cstdint>
#include <span>

constexpr int MAX_SKINS = 32;
constexpr int SKIN_PICTURES = 4; // of an animated skin
constexpr int FRAME_NAME_SIZE = 16;

struct TriVertex {
    uint8_t v[3]; // position = v * scale + scale_origin
    uint8_t lightnormalindex;
};

struct AliasFrameDesc {
    int firstpose;
    int numposes;   // at least 1
    float interval; // seconds per pose, above 0; 0 for a single frame
    uint8_t bboxmin[3], bboxmax[3];
    char name[FRAME_NAME_SIZE]; // empty for a group
};

// A word of the command list. A count n > 0 opens a strip, n < 0 a fan, and is followed by the coordinates s and t
// of each of its |n| vertices; a count of 0 ends the list. Positions come from the pose, in order.
union AliasCommand {
    int32_t count;
    float coordinate;
};

// The start of a model's cache block. The cache may move the block, so the rest is reached through offsets.
struct AliasHeader {
    Vector3 scale, scale_origin;
    float boundingradius;
    Vector3 eyeposition;
    int numskins, skinwidth, skinheight;
    int numverts, numtris, numframes;
    float size;
    int numposes;
    int poseverts; // vertices in a pose, as the command list uses them
    int gl_texturenum[MAX_SKINS][SKIN_PICTURES];

    // Bytes from the start of this header.
    int frames, posedata, commands;
    int texels[MAX_SKINS];

    std::span<const AliasFrameDesc> Frames() const { return {At<AliasFrameDesc>(frames), size_t(numframes)}; }
    const AliasCommand* Commands() const { return At<AliasCommand>(commands); }

    std::span<const TriVertex> Pose(int pose) const
    {
        return {At<TriVertex>(posedata) + pose * poseverts, size_t(poseverts)};
    }

    // The palette indices of the skin's first picture.
    std::span<const uint8_t> Skin(int skin) const
    {
        return {At<uint8_t>(texels[skin]), size_t(skinwidth) * size_t(skinheight)};
    }

private:
    template <typename T>
    const T* At(int offset) const
    {
        return reinterpret_cast<const T*>(reinterpret_cast<const std::byte*>(this) + offset);
    }
};
