// The file that carries the console's history from one run to the next.
#pragma once

void Key_ReadHistory();

// Leaves out lines that set a password.
void Key_WriteHistory();
