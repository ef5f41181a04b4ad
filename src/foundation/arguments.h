// The program's command line.
#pragma once

constexpr int MAX_NUM_ARGVS = 50; // with the program's path

extern int com_argc;
extern const char* const* com_argv;
extern char com_cmdline[256]; // the arguments joined by blanks, passwords masked

extern bool standard_game; // neither expansion pack was asked for
extern bool com_plenk;
extern bool com_tarvenor;
extern bool com_conhide;
extern bool com_nosoundwarn;

// The texts are not copied.
void COM_InitArgv(int argc, const char* const* argv);

// The index of the switch in `com_argv`, or 0.
int COM_CheckParm(const char* name);

// The argument that follows the switch; null when the switch is absent or last.
const char* COM_ParmValue(const char* name);
