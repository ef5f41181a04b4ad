// Text in the middle of the screen: the game's centre prints, and the lines of a dialog.
#pragma once

#include <climits>
#include <string_view>

// Ages the centre print by one frame, and draws it while it lasts.
void SCR_CheckDrawCenterString();

// The y at which centred text normally starts.
int SCR_CenterTextTop();

// Draws each line centred and cut to 40 characters; at most `characters` of them in all.
void SCR_DrawCenteredLines(int y, std::string_view text, int characters = INT_MAX);
