// A second connection to the X server, so that the thread shares nothing with the window's events.
#include "os/motion_listener.h"

#include "os/ipc.h"
#include "os/native_window.h"

#include <X11/extensions/XInput2.h>

#include <cerrno>
#include <poll.h>
#include <span>
#include <system_error>
#include <thread>

namespace os {
namespace {

Display* connection = nullptr;
int stop_event = NO_EVENT;
std::jthread listener;

// One axis of the device that moved last.
struct Axis {
    bool absolute = false; // a tablet's, which reports where it is rather than how far it went
    std::optional<double> position;
    double unreported = 0;

    int Advance(double value)
    {
        unreported += absolute ? value - position.value_or(value) : value;
        position = value;
        const int whole = static_cast<int>(unreported);
        unreported -= whole;
        return whole;
    }
};

struct Device {
    int id = 0;
    Axis axes[2];
};

Device DescribeDevice(int id)
{
    Device device{.id = id, .axes = {}};

    // To ask for the one device would be a fatal error if it has just been unplugged.
    int count = 0;
    XIDeviceInfo* all = XIQueryDevice(connection, XIAllDevices, &count);
    if (!all)
        return device;
    for (const XIDeviceInfo& info : std::span(all, count)) {
        for (const XIAnyClassInfo* part : std::span(info.classes, info.num_classes)) {
            const auto* axis = reinterpret_cast<const XIValuatorClassInfo*>(part);
            if (info.deviceid == id && part->type == XIValuatorClass && axis->number < 2)
                device.axes[axis->number].absolute = axis->mode == XIModeAbsolute;
        }
    }
    XIFreeDeviceInfo(all);
    return device;
}

Point MotionOf(const XIRawEvent& event, Device& device)
{
    if (event.sourceid != device.id)
        device = DescribeDevice(event.sourceid);

    // Only the axes that changed have a value.
    const double* value = event.raw_values;
    const auto advance = [&](int axis) {
        const bool changed = event.valuators.mask_len > 0 && XIMaskIsSet(event.valuators.mask, axis);
        return changed ? device.axes[axis].Advance(*value++) : 0;
    };
    return {advance(0), advance(1)};
}

// False when told to stop, and when the server has gone: that is for the main thread to find out.
bool WaitForServer()
{
    pollfd sources[] = {{stop_event, POLLIN, 0}, {ConnectionNumber(connection), POLLIN, 0}};
    if (poll(sources, std::size(sources), -1) < 0)
        return errno == EINTR;
    return sources[0].revents == 0 && sources[1].revents == POLLIN;
}

void Listen(const std::stop_token& stop, void (*report)(Point))
{
    const std::stop_callback wake(stop, [] { SignalEvent(stop_event); });
    Device device;
    do {
        while (XPending(connection) > 0) {
            XEvent event;
            XNextEvent(connection, &event);
            if (!XGetEventData(connection, &event.xcookie))
                continue;
            if (event.xcookie.evtype == XI_RawMotion)
                report(MotionOf(*static_cast<const XIRawEvent*>(event.xcookie.data), device));
            XFreeEventData(connection, &event.xcookie);
        }
    } while (WaitForServer());
}

bool SubscribeToRawMotion()
{
    // Earlier versions keep raw motion from all but the connection that has grabbed the pointer.
    int major = 2;
    int minor = 1;
    if (XIQueryVersion(connection, &major, &minor) != Success || minor < 1)
        return false;

    unsigned char events[XIMaskLen(XI_RawMotion)] = {};
    XISetMask(events, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, sizeof events, events};
    XISelectEvents(connection, DefaultRootWindow(connection), &mask, 1);
    XSync(connection, False);
    return true;
}

} // namespace

void StartMotionListener(void (*report)(Point motion))
{
    StopMotionListener();
    Display* display = X11Window().display;
    if (!display)
        return;

    connection = XOpenDisplay(DisplayString(display));
    stop_event = OpenEvent();
    try {
        if (connection && stop_event != NO_EVENT && SubscribeToRawMotion())
            listener = std::jthread(Listen, report);
    } catch (const std::system_error&) {
        // The window's events go on serving.
    }
}

void StopMotionListener()
{
    listener = {};
    if (connection)
        XCloseDisplay(connection);
    if (stop_event != NO_EVENT)
        CloseEvent(stop_event);
    connection = nullptr;
    stop_event = NO_EVENT;
}

bool IsMotionListenerRunning()
{
    return listener.joinable();
}

} // namespace os
