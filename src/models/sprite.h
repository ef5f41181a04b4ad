// Sprites: flat pictures, single or in timed groups, as they lie on the hunk.
#pragma once

#include <span>

constexpr int SPR_ORIENTED = 3; // turned with its entity; every other type faces the viewer

struct SpriteFrame {
    int width, height;
    float up, down, left, right; // the edges, from the sprite's centre
    int gl_texturenum;
};

// One frame of a sprite. A single picture is a group of one, without intervals.
struct SpriteGroup {
    std::span<SpriteFrame> frames; // never empty
    std::span<float> intervals;    // when in the cycle each picture ends; none is 0 or less
};

struct SpriteHeader {
    int type;
    int maxwidth, maxheight;
    float beamlength;
    std::span<SpriteGroup> frames; // never empty
};
