// The server's messages about the local player. Each reads its payload from net_message.
#pragma once

void CL_ParseClientdata();

// Keeps the promise that STAT_WEAPON is an index into cl.model_precache.
void CL_ParseStat();
