// The clock of a timed match, as announced by the server.
#pragma once

void CL_SetMatchClock(int minutes, int seconds);

// Whole seconds left, rounded up; negative once the time is over.
int CL_MatchTimeRemaining();

// Whether the server has set the clock in this level.
bool CL_HasMatchClock();

// Follows the announcements in a print from the server.
void CL_ScanMatchClock(const char* text, bool in_ping_list);

// The stamp to put in front of a chat print (given with its marker byte), or null for none. Valid until the next call.
const char* CL_ChatStamp(const char* text);
