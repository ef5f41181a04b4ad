// What the parts of the console know of each other. Nothing outside this folder includes it.
#pragma once

void Con_InitRing();
void Con_Print(const char* text);
void Con_Clear_f();

// Starts the log file when "-condebug" asks for one.
void Con_InitLog();
void Con_DebugLog(const char* text);

void Con_Condump_f();
void Con_Copy_f();
