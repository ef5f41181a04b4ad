// The console as the player sees it: its text and input line, the notify lines and the chat prompt.
#pragma once

extern bool con_toggled;  // opened by toggleconsole
extern bool con_forcedup; // there is no level to show, so the console covers the screen

// Registers toggleconsole, messagemode and messagemode2.
void Con_InitView();

void Con_ToggleConsole_f();

// Draws the console pulled down by `lines` screen rows.
void Con_DrawConsole(int lines, bool input);

// Draws the most recent lines over the game, and the chat line while it is being typed.
void Con_DrawNotify();
