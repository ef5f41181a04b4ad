// Who can see whom. The map's visibility rows answer coarsely; between players, traces have the last word, so that no
// client learns where a hidden opponent stands.
#pragma once

#include "server/hull_trace.h"

struct Model;

// Whether the world's brushes block the lines from the viewer's eye to the target's origin and to all its corners.
bool SV_IsEntityHidden(const Edict& viewer, const Edict& target);

// Traces a box through one hull of the model, and tells whether it was stopped. `hullnum` counts from 1; when that
// hull is not available, the box's size picks one.
bool SV_CullTrace(const Model& model, int hullnum, const Vector3& start, const Vector3& end, const Vector3& mins,
                  const Vector3& maxs, Trace& trace);
