// Shared memory and events that a parent process hands down as inherited descriptors.
#pragma once

#include <cstdint>
#include <span>

namespace os {

// The whole of a shared memory object, mapped for reading and writing while this lives.
class SharedBlock {
public:
    explicit SharedBlock(int descriptor);
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // Empty when the object could not be mapped.
    std::span<std::uint8_t> Bytes() const { return bytes; }

private:
    std::span<std::uint8_t> bytes;
};

constexpr int NO_EVENT = -1;

// An event stays set until a wait returns it. NO_EVENT on failure.
int OpenEvent();
void CloseEvent(int event);
void SignalEvent(int event);

// Blocks until one of the two is set and returns it, the first when both are; NO_EVENT when one is no event.
int WaitForEither(int first, int second);

} // namespace os
