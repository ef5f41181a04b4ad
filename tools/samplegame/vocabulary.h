// The numbers on which maps, models and game logic agree.
#pragma once

enum LightStyleNumber { STYLE_STEADY, STYLE_FLICKER, STYLE_PULSE };

enum PlayerFrame { PLAYER_STANDS, PLAYER_RUNS, PLAYER_LIES };

enum WeaponFrame { WEAPON_READY, WEAPON_RECOILS };

// The warden's three movements have the same number of frames.
constexpr int WARDEN_CYCLE = 6;
enum WardenFrame {
    WARDEN_STANDS,
    WARDEN_WALKS,
    WARDEN_STRIKES = WARDEN_WALKS + WARDEN_CYCLE,
    WARDEN_FALLS = WARDEN_STRIKES + WARDEN_CYCLE,
    WARDEN_FRAMES = WARDEN_FALLS + WARDEN_CYCLE
};

constexpr int BLAST_FRAMES = 6;

// From the floor up to the origin of a player or a warden.
constexpr float STANDING_HEIGHT = 24;
