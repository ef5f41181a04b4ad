// The client's console commands.
#pragma once

void CL_RegisterCommands();
