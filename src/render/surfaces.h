// Draws single faces of brush models, with their texture, their lightmap and their glow.
#pragma once

#include <span>

struct Surface;
struct Texture;

// Bracket the faces of the world or of one entity. A frame other than 0 shows the alternate textures.
// The end adds the lightmaps and the glow of the faces that R_DrawBrushSurface drew.
void R_BeginBrushModel(int frame);
void R_EndBrushModel(std::span<Surface> surfaces);

// For gl_texsort: the texture now, the rest at R_EndBrushModel.
void R_DrawBrushSurface(Surface& surface);

// R_DrawBrushSurface for every face of a chain, which is left empty.
void R_DrawSurfaceChain(Surface*& chain);

// Without gl_texsort: all layers at once.
void R_DrawSurfaceDirect(Surface& surface);

// The frame of the texture's animation that is due.
const Texture& R_TextureAnimation(const Texture& base, bool alternate);
