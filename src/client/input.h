// Buttons held by keys, and the turning and movement that they make.
#pragma once

#include "net/protocol.h"

// A button such as +forward. Two keys can hold it at once.
struct KeyButton {
    static constexpr int HELD = 1;
    static constexpr int WENT_DOWN = 2; // since the button was last read
    static constexpr int WENT_UP = 4;

    int down[2]; // key numbers; 0 is free, -1 a command typed by hand
    int state;

    bool Held() const { return state & HELD; }
    bool HeldOrTapped() const { return state & (HELD | WENT_DOWN); }
};

extern KeyButton in_mlook;
extern KeyButton in_speed;
extern KeyButton in_strafe;
extern KeyButton in_attack;

void CL_InitInput();

// The fraction of the frame for which the button was down; forgets its presses and releases.
float CL_KeyState(KeyButton& button);

// Keeps the view's pitch within what the server allows.
void CL_ClampPitch();

// Turns the view by the buttons, and makes cmd their movement.
void CL_BaseMove(UserCmd& cmd);

// The BUTTON_ bits and the impulse for one movement message; each press is reported once.
int CL_TakeButtons();
int CL_TakeImpulse();
