// Sends the polygons of brush faces to GL: flat, wobbling under water, or rippling as a liquid.
#pragma once

struct GLPoly;
struct Surface;

// The texture coordinates to send. Both takes two texture units.
enum class PolyLayers { Base, Lightmap, Both };

// Whether a face or polygon with these SURF_ flags sways.
bool R_Wobbles(int flags);

void R_DrawGLPoly(const GLPoly& poly, PolyLayers layers);

// All polygons of a liquid face, in the texture that is bound.
void R_DrawTurbulentPolys(const Surface& face);
