// What the client learns from the server's prints: pings, the match clock and players' addresses.
#pragma once

// Returns whether the text is to be shown: replies to the client's own automatic requests are not.
bool CL_ParsePrint(const char* text);
