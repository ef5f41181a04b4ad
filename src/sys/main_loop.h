// The program from start to end.
#pragma once

// Returns only in the "-server_update" mode, with the exit code.
int Sys_Main(int argc, const char* const* argv);

// Shuts the host down and ends the program with exit code 0.
[[noreturn]] void Sys_Quit();
