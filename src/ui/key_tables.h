// What is known of each key by its number: who wants it, and what Shift makes of it.
#pragma once

#include "ui/key_numbers.h"

extern bool key_consolekeys[MAX_KEYS]; // edits the console line, rather than running its binding
extern bool key_menubound[MAX_KEYS];   // runs its binding even in a menu
extern int key_shift[MAX_KEYS];        // as on a US keyboard

void Key_InitTables();
