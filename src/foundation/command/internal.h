// What the parts of the command module know of each other. Nothing outside this folder includes it.
#pragma once

struct CommandAlias {
    CommandAlias* next;
    char name[32];
    const char* value;       // in the zone; ends in a newline
    unsigned dropped_in_run; // the last run of the buffer in which the value did not fit
};

extern CommandAlias* cmd_alias; // newest first

// Puts the value of the alias of that name in front of the buffer; false when there is no such alias.
bool Cmd_ExpandAlias(const char* name);
void Cmd_Alias_f();
void Cmd_Unalias_f();

// Counts the calls of Cbuf_Execute, from 1.
unsigned Cbuf_RunNumber();
void Cmd_Wait_f();

void Cmd_Exec_f();
void Cmd_StuffCmds_f();
