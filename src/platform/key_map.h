// From a key's place on the keyboard to its key number.
#pragma once

#include "os/keyboard.h"

// 0 for a key that the game does not know.
int IN_MapKey(os::ScanCode scancode);
