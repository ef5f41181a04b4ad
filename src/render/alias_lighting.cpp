/*
 * Works out one brightness for a whole mesh and, from a table made at start-up, a factor for each
 * vertex normal. R_AliasLight starts from the floor light at the entity, adds the dynamic lights
 * that reach it, limits the sum and sends it through the gamma table. The caller multiplies that
 * by the factors in the row that R_ShadeRow picks for the entity's yaw.
 */
#include "render/alias_lighting.h"

#include "client/client.h"
#include "client/view_color.h"
#include "models/model.h"
#include "models/vertex_normals.h"
#include "render/light_point.h"
#include "render/scene.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int SHADE_ROWS = 16;
constexpr double LIGHT_ELEVATION = 45; // degrees
constexpr double BACKLIGHT_SHARE = 0.3;

constexpr float MIN_WEAPON_LIGHT = 24;
constexpr float MIN_PLAYER_LIGHT = 8;
constexpr float MAX_AMBIENT_LIGHT = 128;
constexpr float MAX_TOTAL_LIGHT = 192;
constexpr float SELF_LIT = 255;
constexpr float SHADE_SCALE = 1.0f / 200;

constexpr std::string_view SELF_LIT_MODELS[] = {"progs/flame2.mdl", "progs/flame.mdl", "progs/bolt2.mdl"};

// The light is fixed in the world, so a model turned by yaw sees it turned by -yaw. Normals that
// face it rise above 1, the others sink by a smaller share: straight up gives 1 + 0.707, rounded
// to 1.71, and straight down 1 - 0.3 * 0.707, rounded to 0.79. Entries past NUM_VERTEX_NORMALS
// stay 1.
ShadeRow MakeShadeRow(double yaw_degrees)
{
    const double yaw = DegreesToRadians(-yaw_degrees), elevation = DegreesToRadians(LIGHT_ELEVATION);
    ShadeRow row;
    row.fill(1);
    for (int i = 0; i < NUM_VERTEX_NORMALS; i++) {
        const auto [x, y, z] = avertexnormals[i];
        const double facing = (x * std::cos(yaw) + y * std::sin(yaw)) * std::cos(elevation) + z * std::sin(elevation);
        row[i] = float(std::round((1 + (facing > 0 ? facing : BACKLIGHT_SHARE * facing)) * 100) / 100);
    }
    return row;
}

const auto shadedots = [] {
    std::array<ShadeRow, SHADE_ROWS> rows;
    for (int i = 0; i < SHADE_ROWS; i++)
        rows[i] = MakeShadeRow(i * 360.0 / SHADE_ROWS);
    return rows;
}();

// Each live light adds its radius less the distance: radius 300 at 100 units adds 200. One out of
// reach adds nothing.
float DynamicLightAt(const Vector3& point)
{
    float sum = 0;
    for (const DLight& light : cl_dlights) {
        if (light.die >= cl.time)
            sum += std::max(0.0f, light.radius - VectorLength(point - light.origin));
    }
    return sum;
}

float ShadeLevel(const Entity& entity, int floor_level)
{
    float level = floor_level;
    if (&entity == &cl.viewent)
        level = std::max(level, MIN_WEAPON_LIGHT);
    level += DynamicLightAt(entity.origin);

    // Nobody hides completely in the dark.
    if (R_IsPlayer(entity) && level < MIN_PLAYER_LIGHT)
        return MIN_PLAYER_LIGHT;

    // Strong light would only bleach the skin.
    const float ambientlight = std::min(level, MAX_AMBIENT_LIGHT);
    // Both shares together stay within 192: a level of 90 stays 90, 100 gives 192 - 100 = 92, and
    // 128 or more gives 64.
    return std::min(level, MAX_TOTAL_LIGHT - ambientlight);
}

float ThroughGamma(float level)
{
    return gammatable[std::clamp(FloatToInt(level), 0, 255)] * SHADE_SCALE;
}

} // namespace

const ShadeRow& R_ShadeRow(float yaw)
{
    return shadedots[R_AnimationStep(yaw * SHADE_ROWS / 360.0, SHADE_ROWS)];
}

AliasLight R_AliasLight(const Entity& entity)
{
    const std::string_view name = entity.model->name;
    if (std::find(std::begin(SELF_LIT_MODELS), std::end(SELF_LIT_MODELS), name) != std::end(SELF_LIT_MODELS))
        return {ThroughGamma(SELF_LIT), std::nullopt};

    const FloorLight floor = R_LightPoint(entity.origin);
    AliasLight light = {ThroughGamma(ShadeLevel(entity, floor.level)), std::nullopt};
    if (floor.lightspot && name != "progs/grenade.mdl" && !name.starts_with("progs/bolt"))
        light.floor_height = floor.lightspot->z;
    return light;
}

bool R_IsPlayer(const Entity& entity)
{
    const std::span players(cl_entities + 1, cl.maxclients);
    // Compared by address, so a copy of a player's entity does not count as a player.
    return std::any_of(players.begin(), players.end(), [&](const Entity& player) { return &player == &entity; });
}
