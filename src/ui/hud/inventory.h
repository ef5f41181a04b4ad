// The status bar's upper row: weapons, ammunition, keys and power-ups.
#pragma once

void Sbar_DrawInventory();
