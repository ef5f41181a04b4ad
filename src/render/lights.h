// Light that changes: animated light styles and dynamic lights.
#pragma once

#include <array>

struct TreeNode;

constexpr int UNIT_LIGHT_STYLE = 256; // leaves a light sample as it is

// The present brightness of each style. A server can make it negative.
extern std::array<int, 256> lightstylevalue;

void R_ResetLightStyles();
void R_AnimateLightStyles();

// By the user's choice, or because the map has no light data.
bool R_IsLightingOff();

// Dynamic lights either brighten the lightmaps of the faces that were marked, or, with gl_flashblend, show as blobs.

// Marks the world's faces for the scene that is drawn next.
void R_PushDlights();

// Marks the faces of a brush entity's tree for the same scene.
void R_MarkLiveLights(const TreeNode& head);

void R_InitBubble();
void R_RenderLightBlobs();
