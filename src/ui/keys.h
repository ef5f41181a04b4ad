// Key events: which keys are held, and whether a key runs its binding or goes to the console, the chat or a menu.
#pragma once

#include "ui/key_numbers.h"

enum KeyDest { KEYDEST_GAME, KEYDEST_CONSOLE, KEYDEST_MESSAGE, KEYDEST_MENU };

extern KeyDest key_dest;
extern bool key_down[MAX_KEYS];
extern bool key_shiftdown, key_ctrldown, key_altdown;

// Every event raises key_count. While it stays at or below zero, a press only sets key_lastpress: that is how a modal
// dialog takes the keyboard.
extern int key_count;
extern int key_lastpress; // releases and auto-repeat leave it alone

void Key_Init();

// The one entry of keyboard, mouse and joystick keys. ch is what the user's layout typed, or 0.
void Key_Event(int key, int ch, bool down);

// Releases every held key.
void Key_ClearStates();

// Whether typing follows the user's layout, rather than the key numbers.
bool Key_IsInternational();
void Key_Keymap_f();
