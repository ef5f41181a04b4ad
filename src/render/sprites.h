// Draws entities whose model is a sprite.
#pragma once

struct Entity;
struct SpriteFrame;

// The picture that the entity shows now.
const SpriteFrame& R_DrawSprite(const Entity& entity);

void R_DrawSpriteModel(const Entity& entity);
