// Works out the light on one face: its samples, scaled by their styles and raised by dynamic lights.
#pragma once

#include "models/brush.h"

// What a texel of a lightmap holds.
enum class LightmapEncoding {
    Darkness,      // one byte
    Overbright,    // one byte of light; above half, it brightens the texture
    DarknessAlpha, // four bytes: black, with the darkness as its opacity
};

extern int lightmap_bytes; // of a texel: 1 or 4

LightmapEncoding R_LightmapEncoding();

// The number of light samples along the s (0) or t (1) axis.
inline int R_LightmapSide(const Surface& surface, int axis)
{
    return surface.extents[axis] / LIGHTMAP_SCALE + 1;
}

inline int R_LightStyleCount(const Surface& surface)
{
    int count = 0;
    while (count < MAX_LIGHTMAPS && surface.styles[count] != NO_LIGHT_STYLE)
        count++;
    return count;
}

// A point's texture coordinate, in texels.
inline float R_TextureCoordinate(const Surface& surface, int axis, const Vector3& point)
{
    const TextureAxis& along = surface.texinfo->vecs[axis];
    return DotProduct(point, along.direction) + along.offset;
}

// Writes the face's texels, `stride` bytes from row to row, and remembers what they were made from.
void R_BuildLightMap(Surface& surface, uint8_t* destination, int stride);

// Whether R_BuildLightMap would now give other texels.
bool R_IsLightmapStale(const Surface& surface);
