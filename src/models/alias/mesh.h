// Covers a model's triangles with strips and fans, which draw with fewer vertices.
#pragma once

#include "models/alias.h"

#include <vector>

struct SkinVertex {
    bool onseam; // shared by the skin's front and back halves
    int s, t;    // in skin pixels
};

struct AliasTriangle {
    bool facesfront;
    int vertindex[3];
};

struct AliasMesh {
    std::vector<AliasCommand> commands;
    std::vector<int> vertex_order; // the model's vertex numbers, as the commands use them
};

AliasMesh GL_BuildAliasTris(std::span<const AliasTriangle> triangles, std::span<const SkinVertex> vertices,
                            int skinwidth, int skinheight);
