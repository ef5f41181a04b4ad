// Light that changes: animated light styles and dynamic lights.
#pragma once

#include "foundation/math.h"

#include <array>

struct DLight;
struct Node;

// The present brightness of each style; 256 leaves a light sample as it is.
extern std::array<int, 256> lightstylevalue;

void R_ResetLightStyles();
void R_AnimateLightStyles();

// Marks the world's surfaces that dynamic lights reach, for the scene that is drawn next.
void R_PushDlights();
