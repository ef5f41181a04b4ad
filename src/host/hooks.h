// Ties the foundation, which knows nothing of the rest of the engine, to the modules that it must tell things.
#pragma once

void Host_InstallHooks();
