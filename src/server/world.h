// Where the entities stand, what lies at a point, and how far a box can move.
#pragma once

#include "server/hull_trace.h"

struct Edict;

enum MoveKind {
    MOVE_NORMAL,
    MOVE_NOMONSTERS, // only the world and brush entities stop the move
    MOVE_MISSILE,    // monsters are hit 15 units early
};

// Forgets all links and fits the area tree to sv.worldmodel.
void SV_ClearWorld();

// Safe on an edict that is not linked.
void SV_UnlinkEdict(Edict& edict);

// Must follow every change of origin, mins, maxs, solid or angles. Touch functions may free any edict, this one too.
void SV_LinkEdict(Edict& edict, bool touch_triggers);

// Currents count as CONTENTS_WATER.
int SV_PointContents(const Vector3& point);

Trace SV_ClipMoveToEntity(Edict& edict, const Vector3& start, const Vector3& mins, const Vector3& maxs,
                          const Vector3& end);

// Traces a box against the world and the solid entities; `type` is a MoveKind. Never hits `pass_edict` (which may be
// null), its owner or what it owns.
Trace SV_TraceMove(const Vector3& start, const Vector3& mins, const Vector3& maxs, const Vector3& end, int type,
                   const Edict* pass_edict);

// Traces an entity's own box.
Trace SV_TraceEntity(const Edict& mover, const Vector3& start, const Vector3& end, int type = MOVE_NORMAL);

// Traces a point straight down, against brushes only.
Trace SV_TraceFloor(const Vector3& start, float depth, const Edict& pass_edict);

// The world when the edict's box is stuck in something, else null.
Edict* SV_TestEntityPosition(const Edict& edict);
