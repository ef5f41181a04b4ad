// The sky: two scrolling layers, projected from the eye onto a flattened sphere.
#pragma once

struct Surface;
struct Texture;

// Makes both layers from the two halves of the world's sky texture.
void R_InitSky(const Texture& texture);

// Draw one face, or all faces linked through texturechain, as the sky looks at `time`.
void R_DrawBothSkyLayers(const Surface& face, double time);
void R_DrawSkyChain(const Surface& first);
