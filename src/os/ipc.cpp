/*
 * Wraps inherited descriptors: a constructor maps a memory object whole, and eventfd counters
 * serve as events that stay set until one wait reads them.
 */
#include "os/ipc.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace os {

SharedBlock::SharedBlock(int descriptor)
{
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        return;

    const auto size = std::size_t(status.st_size);
    void* start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    // An object of size 0 also ends here, since mmap refuses an empty length; `bytes` then stays
    // empty and the destructor unmaps nothing.
    if (start != MAP_FAILED)
        bytes = {static_cast<std::uint8_t*>(start), size};
}

SharedBlock::~SharedBlock()
{
    if (!bytes.empty())
        munmap(bytes.data(), bytes.size());
}

int OpenEvent()
{
    return eventfd(0, EFD_CLOEXEC);
}

void CloseEvent(int event)
{
    close(event);
}

void SignalEvent(int event)
{
    eventfd_write(event, 1);
}

int WaitForEither(int first, int second)
{
    pollfd watched[] = {{first, POLLIN, 0}, {second, POLLIN, 0}};
    while (poll(watched, 2, -1) < 0) {
        if (errno != EINTR)
            return NO_EVENT;
    }

    const int event = watched[0].revents ? first : second;
    // Reading resets the counter to 0, so three signals before a wait wake it once.
    eventfd_t count;
    return eventfd_read(event, &count) == 0 ? event : NO_EVENT;
}

} // namespace os
