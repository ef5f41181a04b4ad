// This program's additions to the protocol: teams, the match clock and pings, hidden in stuffed text.
#pragma once

// Reads one extra message, from its marker on.
void CL_ParseHolvarinMessage();
