// Fetching the files that a server names and the client lacks from a download site.
#pragma once

// Fetches a game path such as "maps/hall.bsp" into the game folder, and tells whether the file is in place.
//
// Host frames run meanwhile, so the caller must not be reading net_message. When one of them ends the connection,
// this call does not return, but abandons the frame as Host_EndGame does.
bool CL_WebDownload(const char* name);
