// The command text that each key runs, and the commands that edit it.
#pragma once

#include "ui/key_numbers.h"

#include <cstdio>

// Null when never bound, empty after unbind.
extern char* key_bindings[MAX_KEYS];

void Key_InitBindings();
void Key_SetBinding(int key, const char* binding);

// The bindings' section of a configuration file.
void Key_WriteBindings(FILE* file);
