// The first video mode, which must be known before any script has run.
#pragma once

#include <optional>
#include <string_view>

// Sets the video variables from the command line or, when that is silent, from config.cfg.
void VID_ReadStartupSettings();

// The whole number that a line of the script, other than its first, gives the variable.
std::optional<int> VID_ConfigFindValue(std::string_view script, std::string_view name);
