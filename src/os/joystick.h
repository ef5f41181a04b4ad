// One joystick, read by polling.
#pragma once

#include <cstdint>
#include <optional>

namespace os {

constexpr int JOYSTICK_AXES = 6;
constexpr int JOYSTICK_BUTTONS = 32;
constexpr int JOYSTICK_CENTER = 32768;

enum class Hat { CENTERED_OR_DIAGONAL, UP, RIGHT, DOWN, LEFT };

struct JoystickPosition {
    int axes[JOYSTICK_AXES]; // 0..65535; an axis that the device lacks rests in the centre
    uint32_t buttons;
    Hat hat;
};

int CountJoysticks();

// Closes any other joystick. Returns 0, or an error number.
int OpenJoystick(int device);
void CloseJoystick();

// Negative on an error.
int CountJoystickButtons();

// Nothing once the device is unplugged.
std::optional<JoystickPosition> ReadJoystick();

} // namespace os
