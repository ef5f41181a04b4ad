// The "matrix" effect: columns of digits that rain down the screen and leave a word behind.
#pragma once

// Starts or restarts the effect; only while connected.
void SCR_Matrix_f();

// Advances the effect by one frame and draws it.
void SCR_DrawMatrix();
