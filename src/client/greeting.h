// The server's greeting, which starts a level: its title, and the models and sounds to load.
#pragma once

// Reads the payload of svc_serverinfo and loads the level, downloading what is missing.
// False when the greeting was abandoned: the client then has no level.
bool CL_ParseServerInfo();
