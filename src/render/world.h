// Brush geometry: which faces of the world and of brush entities are seen, and the order in which they are drawn.
#pragma once

struct Entity;

// For a new map: finds the sky and the mirror among the textures, and empties all chains.
void R_PrepareWorldTextures();

// Stamps the leaves that may be seen from r_viewleaf, and the nodes above them.
void R_MarkLeaves();

void R_DrawWorld();

// The liquid faces that R_DrawWorld held back, because they must come after everything that shows through them.
void R_DrawWaterSurfaces();

void R_DrawBrushModel(const Entity& entity);
