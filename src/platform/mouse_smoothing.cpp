/*
 * Passes timed motion samples through a ring from the reading thread to the main thread, and
 * guesses the motion since the newest one. Add alone advances written_ and Take alone advances
 * read_; each publishes its counter only after it has finished with the slots.
 */
#include "platform/mouse_smoothing.h"

#include "foundation/math.h"

#include <utility>

namespace {

// Keeps the divisions by the rate in Extrapolate away from zero.
constexpr float MIN_RATE = 10;

// Samples this many report periods apart belong to one steady movement.
constexpr double SHORTEST_INTERVAL = 0.7;
constexpr double LONGEST_INTERVAL = 1.2;

} // namespace

void SmoothedAxis::Add(int delta, double time)
{
    const unsigned count = written_.load(std::memory_order_relaxed);
    // The counters run on and wrap; their unsigned difference is still the fill, and RING_SIZE, a
    // power of two, keeps the slots in step. Motion that finds the ring full keeps its amount but
    // loses its time.
    if (count - read_.load(std::memory_order_acquire) == RING_SIZE) {
        overflow_ += delta;
        return;
    }
    ring_[count % RING_SIZE] = {delta, time};
    written_.store(count + 1, std::memory_order_release);
}

int SmoothedAxis::Take(double now, float rate)
{
    const unsigned first = read_.load(std::memory_order_relaxed);
    const unsigned end = written_.load(std::memory_order_acquire);
    int motion = overflow_.exchange(0);
    for (unsigned count = first; count != end; ++count) {
        previous_ = std::exchange(newest_, ring_[count % RING_SIZE]);
        motion += newest_.delta;
    }
    read_.store(end, std::memory_order_release);
    fresh_ = first != end;

    const int last_guess = std::exchange(guess_, Extrapolate(now, rate > MIN_RATE ? rate : MIN_RATE));
    // If the last guess was 3, and 10 has arrived with a new guess of 2, this returns 9. Guesses
    // therefore never add up to an error over time.
    return motion - last_guess + guess_;
}

std::optional<double> SmoothedAxis::NewInterval() const
{
    if (!fresh_)
        return std::nullopt;
    return newest_.time - previous_.time;
}

int SmoothedAxis::Extrapolate(double now, float rate) const
{
    const double longest = LONGEST_INTERVAL / rate;
    const double interval = newest_.time - previous_.time;
    const double age = now - newest_.time;
    // At 100 reports a second, the samples must lie between 7 and 12 ms apart and the newest be
    // under 12 ms old. This also rules out dividing by a zero interval. A delta of 8 over 10 ms, 5
    // ms ago, gives 4.
    if (interval <= SHORTEST_INTERVAL / rate || interval >= longest || age >= longest)
        return 0;
    return FloatToInt(age * newest_.delta / interval);
}

void SmoothedMouse::Add(const os::MouseElement& element, double time)
{
    switch (element.kind) {
    case os::MouseElement::MOTION_X: mouse_ring_x.Add(element.value, time); break;
    case os::MouseElement::MOTION_Y: mouse_ring_y.Add(element.value, time); break;
    // Counts one notch for each element, whatever the size of its value.
    case os::MouseElement::WHEEL: ++(element.value > 0 ? mouse_wheel_up : mouse_wheel_down); break;
    case os::MouseElement::BUTTON_DOWN:
        mouse_buttonstate |= 1 << element.value;
        pressed |= 1 << element.value;
        break;
    case os::MouseElement::BUTTON_UP: mouse_buttonstate &= ~(1 << element.value); break;
    }
}
