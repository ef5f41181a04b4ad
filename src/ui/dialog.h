// The screen's side of SCR_ModalMessage, the yes/no question that stops the game.
#pragma once

extern bool scr_drawdialog; // a question is waiting for its answer

void SCR_DrawNotifyString();
