// Sprites: flat pictures in the world, each centred on its entity.
#pragma once

#include "gamedata/image.h"

namespace gamedata {

struct Sprite {
    enum Orientation { FACES_VIEWER = 2, TURNS_WITH_ENTITY = 3 };

    struct Frame {
        std::vector<Image> pictures{}; // more than one makes a group that plays by itself
        float interval = 0.1f;
    };

    std::vector<Frame> frames{};
    Orientation orientation = FACES_VIEWER;
    bool random_phase = false;
};

// A sprite with one frame for each picture.
Sprite SpriteOf(const std::vector<Image>& pictures);

Bytes WriteSprite(const Sprite& sprite);

} // namespace gamedata
