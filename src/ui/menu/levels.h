// The levels that a network game can be started on, by episode.
#pragma once

#include <span>

struct MenuLevel {
    const char* map;
    const char* title;
};

struct MenuEpisode {
    const char* title;
    std::span<const MenuLevel> levels;
};

// Those of the base game, or of the expansion pack being played.
std::span<const MenuEpisode> Menu_Episodes();
