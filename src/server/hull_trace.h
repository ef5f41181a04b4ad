// Points and lines in one clipping hull. Needs no running server.
#pragma once

#include "foundation/math.h"

struct Edict;
struct Hull;

// The hulls of a brush model, by the box that each was grown by.
enum HullNumber { POINT_HULL, PLAYER_HULL, LARGE_HULL, LOW_HULL };

inline HullNumber HullForWidth(float width)
{
    return width < 3 ? POINT_HULL : width <= 32 ? PLAYER_HULL : LARGE_HULL;
}

struct Trace {
    bool all_solid;   // the move never left solid
    bool start_solid; // it began in solid
    bool in_open;
    bool in_water;
    float fraction; // 1 when nothing was hit
    Vector3 end_pos;
    struct {
        Vector3 normal; // faces the mover
        float dist;
    } plane;
    Edict* ent; // what was hit, or null
};

// The state in which a trace toward `end` starts.
inline Trace UnobstructedTrace(const Vector3& end)
{
    Trace trace{};
    trace.all_solid = true;
    trace.fraction = 1;
    trace.end_pos = end;
    return trace;
}

int SV_HullPointContents(const Hull& hull, int node, const Vector3& point);

// Traces p1..p2, the part p1f..p2f of a move, into `trace`. False when the line ran into solid.
bool SV_RecursiveHullCheck(const Hull& hull, int node, float p1f, float p2f, const Vector3& p1, const Vector3& p2,
                           Trace& trace);

// The same trace for the culling of players, which reports its troubles under its own name.
bool K1BSP_RecursiveHullCheck(const Hull& hull, int node, float p1f, float p2f, const Vector3& p1, const Vector3& p2,
                              Trace& trace);
