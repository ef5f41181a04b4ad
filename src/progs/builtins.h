// Builtins: the engine functions that game logic calls, and how they take arguments and give results.
#pragma once

#include "progs/edict.h"
#include "progs/progs.h"

struct Client;

using Builtin = void (*)();

constexpr int pr_numbuiltins = 79;
extern const Builtin pr_builtins[pr_numbuiltins];

// Arguments count from 0. A bad entity or string is a run-time error of the program.
float PF_Float(int argument);
int PF_Int(int argument); // a float, cut toward zero
Vector3 PF_Vector(int argument);
const char* PF_String(int argument);
Edict& PF_Edict(int argument);
int32_t PF_Word(int argument); // as it stands, unchecked

// The string arguments from `first` on, joined in a static buffer and cut to 255 characters.
const char* PF_VarString(int first);

void PF_ReturnFloat(float value);
void PF_ReturnVector(const Vector3& value);
void PF_ReturnEdict(const Edict& edict);
void PF_ReturnWord(int32_t value);

// The slot of a player's entity; null for any other entity.
Client* PF_Client(EntityValue entity);

// The edict in the global `self`.
Edict& PF_Self();

// Turns `self` toward its ideal_yaw by at most its yaw_speed. Monster movement calls this too.
void PF_change_yaw();
