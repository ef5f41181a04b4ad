// Hands the buffered mouse from its reading thread to the main thread, without a lock, and hides the time between its
// last report and the frame by extrapolating.
#pragma once

#include "os/raw_mouse.h"

#include <atomic>
#include <optional>

// Add is for the one thread that reads the device; the rest is for the main thread.
class SmoothedAxis {
public:
    void Add(int delta, double time);

    // The motion since the last call, with a guess at what has happened since the newest sample. The next call takes
    // the guess back. `rate` is the number of reports a second that the device is expected to make.
    int Take(double now, float rate);

    // The time between the two newest samples, when the last Take found any new one.
    std::optional<double> NewInterval() const;

private:
    struct MouseSample {
        int delta;
        double time;
    };
    static constexpr unsigned RING_SIZE = 64;

    int Extrapolate(double now, float rate) const;

    MouseSample ring_[RING_SIZE]{};
    std::atomic<unsigned> written_{0};
    std::atomic<unsigned> read_{0};
    std::atomic<int> overflow_{0}; // motion for which the ring had no room

    MouseSample newest_{};
    MouseSample previous_{};
    bool fresh_ = false;
    int guess_ = 0;
};

struct SmoothedMouse {
    SmoothedAxis mouse_ring_x, mouse_ring_y;
    std::atomic<int> mouse_wheel_up{0};
    std::atomic<int> mouse_wheel_down{0};
    std::atomic<int> mouse_buttonstate{0}; // a bit for each button
    std::atomic<int> pressed{0};           // since the last frame, so that a short click is not lost

    void Add(const os::MouseElement& element, double time);
};
