// The `screenshot` command.
#pragma once

// Saves the current frame in the game folder, as the first TGA file whose number is free.
void SCR_ScreenShot_f();
