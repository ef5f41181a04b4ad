/*
 * Turns the elements of the raw mouse into motion, wheel events and button events, by one of two
 * paths. Without smoothing, IN_ReadDirectInput empties the queue itself. With it, a thread empties
 * the queue into `smoothed`, and the reading takes its share from there. IN_InitDirectInput
 * chooses the path through in_smoothing.
 */
#include "platform/buffered_mouse.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "foundation/math.h"
#include "platform/mouse_keys.h"
#include "platform/mouse_smoothing.h"
#include "sys/clock.h"

#include <algorithm>

namespace {

constexpr int MAX_NOTCHES_A_FRAME = 10;
constexpr double MIN_MEASURABLE_INTERVAL = 0.001;

Cvar m_rate{.name = "m_rate", .string = "60", .archive = true};
Cvar m_showrate{"m_showrate", "0"};

bool in_smoothing;
SmoothedMouse smoothed;

// Of the engine, this thread may touch only `smoothed` and the clock.
void IN_MouseThread()
{
    // Read once, so all elements found in one pass carry the same time.
    const double now = Sys_Seconds();
    while (const std::optional<os::MouseElement> element = os::ReadRawMouse())
        smoothed.Add(*element, now);
}

void IN_StartMouseThread()
{
    // If the thread does not start, in_smoothing stays false and the queue is read directly.
    in_smoothing = COM_CheckParm("-m_smooth") && os::StartRawMouseThread(IN_MouseThread);
    if (in_smoothing && !Cvar_FindVar(m_rate.name)) {
        Cvar_RegisterVariable(m_rate);
        Cvar_RegisterVariable(m_showrate);
    }
}

void ShowRate()
{
    const std::optional<double> interval = smoothed.mouse_ring_x.NewInterval();
    // An empty optional compares as less than any number, so it prints nothing. The limit also
    // keeps the division from zero: 0.008 seconds gives 125.
    if (interval > MIN_MEASURABLE_INTERVAL)
        Con_Printf("mouse rate: %3d\n", FloatToInt(1 / *interval));
}

os::Point IN_ReadSmoothedMouse()
{
    os::AwaitRawMouseThread();
    const double now = Sys_Seconds();
    const os::Point motion{smoothed.mouse_ring_x.Take(now, m_rate.value),
                           smoothed.mouse_ring_y.Take(now, m_rate.value)};
    if (m_showrate.value != 0)
        ShowRate();

    // The exchange takes the count and clears it in one step, so notches that the thread adds
    // meanwhile wait for the next reading. Of 14 notches, 10 are sent and 4 are dropped.
    IN_WheelEvent(-std::min(smoothed.mouse_wheel_down.exchange(0), MAX_NOTCHES_A_FRAME));
    IN_WheelEvent(std::min(smoothed.mouse_wheel_up.exchange(0), MAX_NOTCHES_A_FRAME));
    // A bit in `pressed` counts for one reading, since it is cleared here, while mouse_buttonstate
    // persists. A button is down if either has it.
    IN_SetMouseButtons(smoothed.pressed.exchange(0) | smoothed.mouse_buttonstate);
    return motion;
}

// Buttons and wheel are passed on in the order of the queue, while motion is summed up for the
// caller.
os::Point ReadQueue()
{
    os::Point motion{};
    while (const std::optional<os::MouseElement> element = os::ReadRawMouse()) {
        switch (element->kind) {
        case os::MouseElement::MOTION_X: motion.x += element->value; break;
        case os::MouseElement::MOTION_Y: motion.y += element->value; break;
        case os::MouseElement::WHEEL: IN_WheelEvent(element->value); break;
        case os::MouseElement::BUTTON_DOWN: IN_SetMouseButton(element->value, true); break;
        case os::MouseElement::BUTTON_UP: IN_SetMouseButton(element->value, false); break;
        }
    }
    return motion;
}

} // namespace

bool IN_InitDirectInput()
{
    if (!os::HasRawMouse()) {
        Con_Warning("DirectInput not initialized\n");
        return false;
    }

    IN_StartMouseThread();
    Con_Success("DirectInput initialized\n");
    if (in_smoothing)
        Con_Success("Mouse smoothing initialized\n");
    return true;
}

void IN_ShutdownDirectInput()
{
    os::StopRawMouseThread();
    in_smoothing = false;
}

void IN_AcquireDirectInput(bool acquire)
{
    os::AcquireRawMouse(acquire);

    // Buttons come up unseen while the device is released.
    smoothed.mouse_buttonstate = 0;
    smoothed.pressed = 0;
}

os::Point IN_ReadDirectInput()
{
    return in_smoothing ? IN_ReadSmoothedMouse() : ReadQueue();
}
