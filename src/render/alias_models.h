// Draws entities whose model is an animated mesh.
#pragma once

struct AliasHeader;
struct Entity;

// `blend` of the way from one pose to another.
struct PoseBlend {
    int from, to;
    float blend;
};

// The poses to show now. With r_interpolate_animation the entity remembers them for the next frame.
PoseBlend R_AliasSetupFrame(Entity& entity, const AliasHeader& header);

void R_DrawAliasModel(Entity& entity);
