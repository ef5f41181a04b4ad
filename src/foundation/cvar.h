// Console variables: the engine's settings.
#pragma once

#include <cstdio>

// Declared statically by its owner:
//     Cvar skill{"skill", "1"};
//     Cvar hv_maxfps{.name = "hv_maxfps", .string = "72.0", .archive = true};
struct Cvar {
    const char* name;
    const char* string;   // changes only through Cvar_Set, which frees the old text
    bool archive = false; // written to the configuration file
    int server = 0;       // non-zero: listed in rule queries; 1: changes are also announced to the players
    float value = 0;
    Cvar* next = nullptr;
    const char* defaultstring = nullptr;
    void (*callback)() = nullptr; // runs after the text really changed
};

extern Cvar* cvar_vars; // all registered variables, sorted by name

struct CvarHooks {
    void (*server_variable_changed)(const Cvar& variable) = nullptr; // before the variable's callback
    void (*variable_set)(const Cvar& variable) = nullptr;            // last, whether it changed or not
};
extern CvarHooks cvar_hooks;

void Cvar_Init();
void Cvar_RegisterVariable(Cvar& variable, void (*callback)() = nullptr);

Cvar* Cvar_FindVar(const char* name);
double Cvar_VariableValue(const char* name);       // 0 for an unknown name
const char* Cvar_VariableString(const char* name); // "" for an unknown name

void Cvar_Set(const char* name, const char* text);
void Cvar_SetValue(const char* name, float value);
void Cvar_Reset(const char* name);

inline void Cvar_Set(const Cvar& variable, const char* text)
{
    Cvar_Set(variable.name, text);
}

inline void Cvar_SetValue(const Cvar& variable, float value)
{
    Cvar_SetValue(variable.name, value);
}

// Shows or sets the variable that the current command line names; false when there is none.
bool Cvar_Command();
void Cvar_WriteVariables(FILE* file);
