// The status bar's pictures, all from the graphics WAD.
#pragma once

#include <array>

struct Pic;

// A weapon slot's picture is chosen by its state.
enum WeaponState { WEAPON_HELD, WEAPON_ACTIVE, WEAPON_FIRST_FLASH };
constexpr int WEAPON_FLASH_FRAMES = 5;
using WeaponPics = std::array<const Pic*, WEAPON_FIRST_FLASH + WEAPON_FLASH_FRAMES>;

constexpr int HEALTH_FACES = 5;

struct DigitPics {
    const Pic* digits[10];
    const Pic* minus;
};

// An expansion pack's pictures are loaded only when it is played.
struct StatusPics {
    const Pic *main_row, *inventory_row, *score_row;
    DigitPics numbers, warning_numbers;
    const Pic *colon, *slash;

    std::array<WeaponPics, 7> weapons;
    std::array<const Pic*, 4> ammunition;
    std::array<const Pic*, 3> armor;
    std::array<const Pic*, 6> items; // the two keys, then the power-ups
    std::array<const Pic*, 4> sigils;
    const Pic* disc;

    const Pic *faces[HEALTH_FACES], *pain_faces[HEALTH_FACES]; // the weakest first
    const Pic *face_invisible, *face_invulnerable, *face_invisible_invulnerable, *face_quad;

    struct {
        WeaponPics laser, mjolnir, grenade_over_proximity, proximity_over_grenade, proximity;
        std::array<const Pic*, 2> items;
    } tarvenor;

    struct {
        const Pic *special_inventory_row, *inventory_row, *team_border;
        std::array<const Pic*, 5> weapons;
        std::array<const Pic*, 3> ammunition;
        std::array<const Pic*, 2> items;
    } plenk;
};

extern StatusPics sbar_pics;

void Sbar_LoadPics();
