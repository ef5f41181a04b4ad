// The lightmap textures: shared blocks that hold the light of every face, and the pass that lays them over the scene.
#pragma once

#include "models/gl_scopes.h"

struct Surface;

// For a new map: gives each lit face of the precached models its place in a block, and its polygon.
void R_BuildLightmaps();

// Rebuilds the face's texels when its light has changed. GL gets them when the block is next bound.
void R_UpdateSurfaceLightmap(Surface& surface);
void R_BindLightmap(int block);

// The blend function that applies a lightmap to what is already drawn.
GLBlendFunction R_LightmapBlendFunction();

// The lightmap pass draws the faces that were queued since the queues were cleared, block by block.
void R_ClearLightmapQueues();
void R_QueueLightmap(const Surface& surface);
void R_BlendLightmaps();
