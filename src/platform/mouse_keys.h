// The mouse's buttons and wheel as key events.
#pragma once

// Presses and releases keys until they match the mask, which has a bit for each button.
void IN_SetMouseButtons(int held);
void IN_SetMouseButton(int button, bool down);

// After the keys were released by other means.
void IN_ForgetMouseButtons();

// A press and a release for each notch. Up is positive.
void IN_WheelEvent(int notches);
