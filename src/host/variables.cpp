/*
 * Defines the host's console variables with their starting strings, then hands them to the console
 * in one pass. Static initialization only fills in the structures; nothing here registers them
 * until Host_RegisterVariables runs, so lookup by name depends on that call.
 */
#include "host/variables.h"

#include "foundation/console.h"

#include <initializer_list>

Cvar host_framerate{"host_framerate", "0"};
Cvar host_speeds{"host_speeds", "0"};
Cvar host_timescale{"host_timescale", "0"};
Cvar host_sleep{"host_sleep", "0"};
Cvar sys_ticrate{.name = "sys_ticrate", .string = "0.05", .server = 1};
Cvar serverprofile{"serverprofile", "0"};
Cvar hv_maxfps{.name = "hv_maxfps", .string = "72.0", .archive = true};

Cvar fraglimit{.name = "fraglimit", .string = "0", .server = 1};
Cvar timelimit{.name = "timelimit", .string = "0", .server = 1};
Cvar teamplay{.name = "teamplay", .string = "0", .server = 1};
Cvar skill{"skill", "1"};
Cvar deathmatch{"deathmatch", "0"};
Cvar coop{"coop", "0"};
Cvar pausable{"pausable", "1"};

Cvar hv_spam_rate{"hv_spam_rate", "0"};
Cvar hv_spam_grace{"hv_spam_grace", "999"};
Cvar hv_connectmute{.name = "hv_connectmute", .string = "0", .server = 1};
Cvar hv_tempmute{"hv_tempmute", "0"};
Cvar hv_showedict{"hv_showedict", "0"};
Cvar hv_dekerfu{"hv_dekerfu", "1"};
Cvar hv_logbinds{"hv_logbinds", "0"};

namespace {

// Only the game logic and scripts read these, by name.
Cvar samelevel{"samelevel", "0"};
// A definition that sets a flag spells out its members by name; the others give just the name and
// the string.
Cvar noexit{.name = "noexit", .string = "0", .server = 1};
Cvar temp1{"temp1", "0"};
Cvar holvarin{"holvarin", "L33T"};

} // namespace

// The list holds pointers, so the global objects themselves are registered and not copies. A
// variable added above must be added here too. `developer` is defined elsewhere but is registered
// along with these.
void Host_RegisterVariables()
{
    for (Cvar* variable :
         {&host_framerate, &host_speeds,  &host_timescale, &host_sleep, &sys_ticrate,  &serverprofile, &fraglimit,
          &timelimit,      &teamplay,     &samelevel,      &noexit,     &skill,        &developer,     &deathmatch,
          &coop,           &pausable,     &temp1,          &holvarin,   &hv_spam_rate, &hv_spam_grace, &hv_connectmute,
          &hv_tempmute,    &hv_showedict, &hv_dekerfu,     &hv_maxfps,  &hv_logbinds})
        Cvar_RegisterVariable(*variable);
}
