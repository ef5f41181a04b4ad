/*
 * Turns a face's light into lightmap texels in two stages. GatherLight sums the styles and then
 * the dynamic lights as integers in lightmap_samples, and Encode reduces each sum to a byte. While
 * gathering, it also notes on the surface which settings and style values went in, and
 * R_IsLightmapStale later compares those notes with the present ones. The sample array is shared,
 * so one face must be finished before the next begins.
 */
#include "render/lightmap_texels.h"

#include "client/client.h"
#include "client/view_color.h"
#include "models/model.h"
#include "render/lights.h"
#include "render/scene.h"
#include "render/variables.h"

#include <algorithm>

int lightmap_bytes = 1;

namespace {

// R_BuildLightMap takes width * height samples from the array without a check, so neither extent
// may exceed MAX_SURFACE_EXTENTS.
constexpr int MAX_LIGHTMAP_SIDE = MAX_SURFACE_EXTENTS / LIGHTMAP_SCALE + 1;
// 255 * 256 = 65280, which Encode brings to 255 in every encoding before gamma.
constexpr int FULL_LIGHT = 255 * UNIT_LIGHT_STYLE;

int lightmap_samples[MAX_LIGHTMAP_SIDE * MAX_LIGHTMAP_SIDE];

bool IsOverbright()
{
    return gl_overbright.value != 0;
}

void AddStyles(const Surface& surface, std::span<int> light)
{
    // The pointer runs on from one style's block into the next, so it must not be reset for each
    // slot. A face without samples adds nothing.
    const uint8_t* sample = surface.samples;
    for (int slot = 0; sample && slot < R_LightStyleCount(surface); slot++) {
        const int scale = lightstylevalue[surface.styles[slot]];
        for (int& value : light)
            value += *sample++ * scale;
    }
}

// Within an eighth of the true length, without a root.
int RoughLength(float s, float t)
{
    // The cap keeps the sum below from overflowing on far-off coordinates.
    const auto whole = [](float distance) { return std::min(FloatToInt(std::abs(distance)), 1 << 24); };
    const int across = whole(s), down = whole(t);
    // For 30 and 40 this gives 40 + 15 = 55, where the true length is 50.
    return std::max(across, down) + std::min(across, down) / 2;
}

void AddDynamicLight(const Surface& surface, const DLight& source, std::span<int> light)
{
    const float distance = R_PlaneDistance(source.origin, *surface.plane);
    // What is left of the radius at the face's plane. A radius of 200 at distance 50 leaves 150;
    // with a minlight of 32 the reach is 118, and a sample 100 texels from the impact gains 50 *
    // 256.
    const float strength = source.radius - std::abs(distance);
    const float reach = strength - source.minlight;
    if (reach < 0)
        return;

    const Vector3 impact = source.origin - surface.plane->normal * distance;
    const float impact_s = R_TextureCoordinate(surface, 0, impact) - surface.texturemins[0];
    const float impact_t = R_TextureCoordinate(surface, 1, impact) - surface.texturemins[1];
    const int width = R_LightmapSide(surface, 0), height = R_LightmapSide(surface, 1);
    for (int t = 0; t < height; t++) {
        for (int s = 0; s < width; s++) {
            const int away = RoughLength(impact_s - s * LIGHTMAP_SCALE, impact_t - t * LIGHTMAP_SCALE);
            int& value = light[t * width + s];
            // Samples whose gain would not exceed minlight are left alone, so the light ends in a
            // step there.
            if (away < reach)
                value = FloatToInt(value + (strength - away) * UNIT_LIGHT_STYLE);
        }
    }
}

void R_AddDynamicLights(const Surface& surface, std::span<int> light)
{
    for (int i = 0; i < MAX_DLIGHTS; i++) {
        // The shift binds before the &, so this tests bit i, the same bit that R_MarkLiveLights
        // gives to light i.
        if (surface.dlightbits & 1u << i)
            AddDynamicLight(surface, cl_dlights[i], light);
    }
}

void GatherLight(Surface& surface, std::span<int> light)
{
    surface.overbright = IsOverbright();
    // Remembered so that the face counts as stale once more after the light has gone; without it
    // the glow would stay in the texels.
    surface.cached_dlight = surface.dlightframe == r_framecount;
    if (r_fullbright.value == 0) {
        for (int slot = 0; slot < R_LightStyleCount(surface); slot++)
            surface.cached_light[slot] = lightstylevalue[surface.styles[slot]];
    }

    if (R_IsLightingOff())
        return std::fill(light.begin(), light.end(), FULL_LIGHT);
    std::fill(light.begin(), light.end(), 0);
    AddStyles(surface, light);
    if (surface.cached_dlight)
        R_AddDynamicLights(surface, light);
}

// Half of the samples' range already counts as full light, unless the other half can be shown.
uint8_t Encode(int light, LightmapEncoding encoding)
{
    // Style values can be negative, hence the lower bound. A sample of 100 at unit style is 25600:
    // 100 here, but 200 with the shift by 7.
    if (encoding == LightmapEncoding::Overbright)
        return std::clamp(light >> 8, 0, 255);
    return 255 - gammatable[std::clamp(light >> 7, 0, 255)];
}

} // namespace

LightmapEncoding R_LightmapEncoding()
{
    // Four-byte texels take precedence over gl_overbright.
    if (lightmap_bytes > 1)
        return LightmapEncoding::DarknessAlpha;
    return IsOverbright() ? LightmapEncoding::Overbright : LightmapEncoding::Darkness;
}

void R_BuildLightMap(Surface& surface, uint8_t* destination, int stride)
{
    const int width = R_LightmapSide(surface, 0), height = R_LightmapSide(surface, 1);
    const std::span light(lightmap_samples, width * height);
    GatherLight(surface, light);

    // In either format the value goes into a texel's last byte.
    const LightmapEncoding encoding = R_LightmapEncoding();
    const int step = lightmap_bytes;
    for (int t = 0; t < height; t++) {
        // With four bytes per texel this points at the alpha byte; the three colour bytes keep
        // what the buffer held.
        uint8_t* row = destination + t * stride + step - 1;
        for (int s = 0; s < width; s++)
            row[s * step] = Encode(light[t * width + s], encoding);
    }
}

bool R_IsLightmapStale(const Surface& surface)
{
    // A face under a dynamic light is rebuilt each frame, since the light may have moved or
    // changed without any style value showing it.
    if (surface.overbright != IsOverbright() || surface.dlightframe == r_framecount || surface.cached_dlight)
        return true;
    for (int slot = 0; slot < R_LightStyleCount(surface); slot++) {
        if (surface.cached_light[slot] != lightstylevalue[surface.styles[slot]])
            return true;
    }
    return false;
}
