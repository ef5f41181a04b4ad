// Fetching the files that a server names and the client lacks from a download site.
#pragma once

enum class Download {
    Done,
    Failed,
    Disconnected, // the connection ended meanwhile, and `cl` may already belong to another game
};

// Fetches a game path such as "maps/hall.bsp" into the game folder, never over an existing file.
// Host frames run meanwhile; they leave the message being parsed as it is.
Download CL_WebDownload(const char* name);

// Gives up the download in progress, if there is one, and removes what it has written. For callers that end the
// connection and cannot wait until the download has returned.
void CL_AbortDownload();

// Whether the host frame that is running was started by a download.
bool CL_InDownloadFrame();
