/*
 * Serialises a sprite: a header sized to its largest pictures, then the frames, where a frame of
 * several pictures becomes a timed group.
 */
#include "gamedata/sprite.h"

#include "gamedata/frame_group.h"

#include <algorithm>
#include <cmath>

namespace gamedata {
namespace {

constexpr int VERSION = 1;

void WriteFrame(ByteWriter& file, const Sprite::Frame& frame)
{
    // The times follow only when the header announced a group.
    if (WriteGroupHeader(file, frame.pictures.size()))
        WriteGroupTimes(file, frame.pictures.size(), frame.interval);
    // The left and top edges relative to the entity: a picture of 24 by 16 starts at -12 and 8,
    // with up positive.
    for (const Image& picture : frame.pictures)
        file.Long(-picture.width / 2).Long(picture.height / 2).Append(WritePicture(picture));
}

} // namespace

Sprite SpriteOf(const std::vector<Image>& pictures)
{
    Sprite sprite;
    for (const Image& picture : pictures)
        sprite.frames.push_back({.pictures = {picture}});
    return sprite;
}

Bytes WriteSprite(const Sprite& sprite)
{
    int width = 0, height = 0;
    for (const Sprite::Frame& frame : sprite.frames) {
        for (const Image& picture : frame.pictures) {
            width = std::max(width, picture.width);
            height = std::max(height, picture.height);
        }
    }
    // Half the diagonal, so that a circle of this radius encloses the largest frame: 60 by 80
    // gives 50.
    const float radius = float(std::hypot(width, height) / 2);
    const float beam_length = 0;

    ByteWriter file;
    file.Text("VKSP").Long(VERSION).Long(sprite.orientation).Float(radius).Long(width).Long(height);
    file.Long(std::ssize(sprite.frames)).Float(beam_length).Long(sprite.random_phase);
    for (const Sprite::Frame& frame : sprite.frames)
        WriteFrame(file, frame);
    return file.bytes;
}

} // namespace gamedata
