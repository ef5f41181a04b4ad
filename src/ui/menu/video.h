// The video options page: picks a mode from those that the display offers, and tests or applies it.
#pragma once

// Once the mode list is built.
void VID_MenuInitResolutions();

void VID_Menu_f();
void VID_MenuDraw();
void VID_MenuKey(int key);
