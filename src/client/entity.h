// What the client hands to the renderer: entities, their fragments, dynamic lights and light styles.
#pragma once

#include "foundation/math.h"
#include "net/protocol.h"

struct Entity;
struct Leaf;
struct Model;
struct TreeNode;

constexpr int MAX_DLIGHTS = 32;
constexpr int MAX_VISEDICTS = 256;
constexpr int MAX_STATIC_ENTITIES = 128;
constexpr int MAX_EFRAGS = 2048;
constexpr int MAX_STYLESTRING = 64;

// One link of a static entity into one leaf of the world.
struct Efrag {
    Leaf* leaf;
    Efrag* leafnext;
    Entity* entity;
    Efrag* entnext; // also chains the free fragments
};

struct Entity {
    bool forcelink; // the next relink snaps to the newest position
    EntityState baseline;
    double msgtime;         // server time of the last message that held the entity
    Vector3 msg_origins[2]; // the last two received, newest first
    Vector3 origin;
    Vector3 msg_angles[2];
    Vector3 angles;

    Model* model; // null: not drawn
    int modelindex;
    Efrag* efrag;
    int frame;      // as the server sent it: not checked against the model
    float syncbase; // animation phase, 0..1
    int colormap;   // 0, or the player 1..cl.maxclients whose colours translate the skin
    int effects;    // EF_ bits
    int skinnum;    // as the server sent it: not checked against the model

    // Kept by the renderer.
    int visframe;
    TreeNode* topnode;
    float frame_start_time;
    float frame_interval;
    int pose1;
    int pose2;

    // Transform smoothing: a glide from the first value to the second, begun at the start time.
    float translate_start_time;
    Vector3 origin1;
    Vector3 origin2;
    float rotate_start_time;
    Vector3 angles1;
    Vector3 angles2;
};

struct DLight {
    Vector3 origin;
    float radius;
    float die;      // cl.time after which the light is dead
    float decay;    // radius lost per second
    float minlight; // radius below which it no longer lights
    int key;        // the owner's entity number; 0 for none
};

struct LightStyle {
    int length;
    char map[MAX_STYLESTRING]; // 'a' is dark, 'z' is brightest
};

extern Entity cl_entities[MAX_EDICTS]; // by the server's entity number
extern Entity cl_static_entities[MAX_STATIC_ENTITIES];
extern Efrag cl_efrags[MAX_EFRAGS];
extern DLight cl_dlights[MAX_DLIGHTS];
extern LightStyle cl_lightstyle[MAX_LIGHTSTYLES];

// The entities to draw in this frame.
extern Entity* cl_visedicts[MAX_VISEDICTS];
extern int cl_numvisedicts;

// Empties the tables above and frees every fragment.
void CL_ClearEntities();

// The record of an entity number that the server sent; grows cl.num_entities. A bad number is a Host_Error.
Entity& CL_EntityNum(int number);

// The entity that the view follows.
Entity& CL_ViewEntity();

// Lists the entity for drawing; false when the list is full.
bool CL_AddVisibleEntity(Entity& entity);

// A zeroed light: the one that already has this non-zero key, else a dead one, else the first.
DLight& CL_AllocDlight(int key);
void CL_DecayLights();
