// The status bar's lower row: armour, face, health and the ammunition in use.
#pragma once

void Sbar_DrawMainRow();
