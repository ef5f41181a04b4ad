/*
 * Collects mouse elements in a ring buffer that a thread of its own drains. Producers append under
 * `queue_mutex` and signal `arrival`; the thread wakes, runs the caller's drain function, then
 * signals `drained` for a frame that is waiting. Motion comes either from the listener or from
 * pumped events, and counts only while the mouse is acquired.
 */
#include "os/raw_mouse.h"

#include "os/display.h"
#include "os/motion_listener.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace os {
namespace {

// Enough for a mouse that reports eight thousand times a second, at forty frames a second.
constexpr unsigned MOTION_ROOM = 448;
// Motion that nobody reads, as while a level loads, must not crowd out a button's release.
constexpr unsigned QUEUE_SIZE = MOTION_ROOM + 64;
constexpr int HIGH_PRIORITY = -10;
constexpr std::chrono::milliseconds LONGEST_AWAIT{2};

std::atomic<bool> acquired = false;

std::mutex queue_mutex;
// The `_any` kind is needed because its wait also takes a stop token.
std::condition_variable_any arrival;
std::condition_variable drained;
MouseElement queue[QUEUE_SIZE];
// Both counts only grow, and their difference is the number waiting. At `queued` 514 and `taken`
// 512, slots 0 and 1 wait. The size, 512, is a power of two, so the slots stay right when the
// counts wrap.
unsigned queued = 0;
unsigned taken = 0;
bool draining = false;

std::jthread reader; // last, so that it ends before what it waits on is destroyed

bool WaitForElements(const std::stop_token& stop)
{
    std::unique_lock lock(queue_mutex);
    // Coming back here means that the last drain has returned. The flag rises again under the same
    // lock, so AwaitRawMouseThread cannot see an empty queue while its last element is still being
    // handled.
    draining = false;
    drained.notify_one();
    draining = arrival.wait(lock, stop, [] { return taken != queued; }) && !stop.stop_requested();
    return draining;
}

void QueueMotion(Point motion)
{
    if (!acquired)
        return;
    if (motion.x != 0)
        QueueRawMouse({MouseElement::MOTION_X, motion.x});
    if (motion.y != 0)
        QueueRawMouse({MouseElement::MOTION_Y, motion.y});
}

} // namespace

bool HasRawMouse()
{
    return HasRealDisplay();
}

void AcquireRawMouse(bool acquire)
{
    if (acquire == acquired)
        return;
    // A failed acquisition leaves this false, and a release does so whatever SDL returns.
    acquired = SDL_SetRelativeMouseMode(acquire ? SDL_TRUE : SDL_FALSE) == 0 && acquire;

    const std::lock_guard lock(queue_mutex);
    taken = queued;
}

bool IsRawMouseAcquired()
{
    return acquired;
}

std::optional<MouseElement> ReadRawMouse()
{
    const std::lock_guard lock(queue_mutex);
    if (taken == queued)
        return std::nullopt;
    return queue[taken++ % QUEUE_SIZE];
}

bool StartRawMouseThread(void (*drain)())
{
    StopRawMouseThread();
    try {
        reader = std::jthread([drain](const std::stop_token& stop) {
            // Refused to most users; the thread then runs like any other.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), HIGH_PRIORITY);
            while (WaitForElements(stop))
                drain();
        });
    } catch (const std::system_error&) {
        return false;
    }
    StartMotionListener(QueueMotion);
    return true;
}

void AwaitRawMouseThread()
{
    std::unique_lock lock(queue_mutex);
    // The time limit keeps a slow drain, or having no thread at all, from holding up the frame for
    // long.
    drained.wait_for(lock, LONGEST_AWAIT, [] { return taken == queued && !draining; });
}

void StopRawMouseThread()
{
    StopMotionListener();
    // Replacing the thread requests a stop and joins it, so the drain function must not call this.
    reader = {};
}

void QueuePumpedMotion(Point motion)
{
    // Otherwise the same movement would count twice.
    if (!IsMotionListenerRunning())
        QueueMotion(motion);
}

void QueueRawMouse(const MouseElement& element)
{
    {
        const std::lock_guard lock(queue_mutex);
        const bool motion = element.kind == MouseElement::MOTION_X || element.kind == MouseElement::MOTION_Y;
        // With 448 waiting, motion is dropped but a button still fits; at 512, a button or wheel
        // notch pushes out the oldest element.
        if (motion && queued - taken >= MOTION_ROOM)
            return;
        if (queued - taken == QUEUE_SIZE)
            ++taken;
        queue[queued++ % QUEUE_SIZE] = element;
    }
    arrival.notify_one();
}

} // namespace os
