// Alias models: animated triangle meshes with skins.
#pragma once

#include "gamedata/box.h"
#include "gamedata/image.h"

#include <array>

namespace gamedata {

struct AliasModel {
    using Skin = std::vector<Image>; // more than one picture makes a group; all pictures of a model have one size

    struct SkinVertex {
        int s, t;
        bool on_seam = false;
    };

    struct Triangle {
        std::array<int, 3> vertices; // clockwise, seen from outside
        bool faces_front = true;
    };

    struct Pose {
        std::string name;
        std::vector<Vector3> positions; // one for each skin vertex
    };

    struct Frame {
        std::vector<Pose> poses{}; // more than one makes a group that plays by itself
        float interval = 0.1f;
    };

    std::vector<Skin> skins{};
    std::vector<SkinVertex> vertices{};
    std::vector<Triangle> triangles{};
    std::vector<Frame> frames{};
    int flags = 0;
    bool random_phase = false;
};

// A box of one colour with an 8 x 8 skin. Its frames are named "frame0", "frame1", ... and all look alike.
AliasModel BoxModel(const Box& box = {{-16, -16, -24}, {16, 16, 32}}, std::uint8_t color = 15, int frames = 1);

// Fits the positions to bytes, and works out the bounds and the normals.
Bytes WriteAliasModel(const AliasModel& model);

} // namespace gamedata
