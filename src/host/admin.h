// Policing a server: throwing a player out, and finding out who a player is.
#pragma once

#include <string_view>

void Host_Kick_f();
void Host_Identify_f();

// Whether `name` contains something that looks like `typed`, whatever its case, colour and ornaments.
bool Host_NamesLookAlike(std::string_view typed, std::string_view name);
