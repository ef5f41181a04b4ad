// Short-lived effects that have no entity on the server: impacts, explosions and splashes.
#pragma once

void CL_InitTEnts();

// Reads the payload of svc_temp_entity.
void CL_ParseTEnt();
