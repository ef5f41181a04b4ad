// How brightly a mesh is lit, and how that light falls on each of its vertices.
#pragma once

#include <array>
#include <optional>

struct Entity;

// A factor for each normal index that a vertex can have.
using ShadeRow = std::array<float, 256>;

// The light comes from above and from a fixed side of the world, so the factors depend on the model's yaw.
const ShadeRow& R_ShadeRow(float yaw);

struct AliasLight {
    float shadelight;                  // multiplies the factors
    std::optional<float> floor_height; // where a shadow would fall; nothing for a model that casts none
};

AliasLight R_AliasLight(const Entity& entity);

bool R_IsPlayer(const Entity& entity);
