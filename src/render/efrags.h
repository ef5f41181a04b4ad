// Entity fragments: link an entity that never moves into the leaves it touches, so that the world walk finds it.
#pragma once

struct Entity;
struct Leaf;

struct Efrag {
    Leaf* leaf;
    Efrag* leafnext;
    Entity* entity;
    Efrag* entnext; // also chains the client's free fragments
};

void R_AddEfrags(Entity& entity);
void R_RemoveEfrags(Entity& entity);

// Adds the entities of a leaf's list to this frame's visible entities, each once.
void R_StoreEfrags(const Efrag* head);
