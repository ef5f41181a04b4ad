// Entity fragments: link an entity that never moves into the leaves it touches, so that the world walk finds it.
#pragma once

struct Efrag;
struct Entity;

void R_AddEfrags(Entity& entity);
void R_RemoveEfrags(Entity& entity);

// Adds the entities of a leaf's list to this frame's visible entities, each once.
void R_StoreEfrags(const Efrag* head);
