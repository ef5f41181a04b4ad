// Named regions of a map, so that team chat can say where a player is.
#pragma once

#include "foundation/math.h"

// Replaces the locations with those of the file; false, and none, when there is no such file.
bool LOC_LoadLocations(const char* path);

// The name of the first region that holds the point, else of the nearest, else "somewhere".
const char* LOC_GetLocation(const Vector3& point);
