// The host's console variables: timing, the rules of the game, and chat.
#pragma once

#include "foundation/cvar.h"

extern Cvar host_framerate;
extern Cvar host_speeds;
extern Cvar host_timescale;
extern Cvar host_sleep;
extern Cvar sys_ticrate;
extern Cvar serverprofile;
extern Cvar hv_maxfps;

extern Cvar fraglimit;
extern Cvar timelimit;
extern Cvar teamplay;
extern Cvar skill;
extern Cvar deathmatch;
extern Cvar coop;
extern Cvar pausable;

extern Cvar hv_spam_rate;
extern Cvar hv_spam_grace;
extern Cvar hv_connectmute;
extern Cvar hv_tempmute;
extern Cvar hv_showedict;
extern Cvar hv_dekerfu;
extern Cvar hv_logbinds;

void Host_RegisterVariables();
