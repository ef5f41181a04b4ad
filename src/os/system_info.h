// What kind of machine this is.
#pragma once

#include <cstdint>
#include <string>

namespace os {

struct MemoryStatus {
    int64_t available;
    int64_t total;
};
MemoryStatus PhysicalMemory();

struct Processor {
    std::string name; // empty when unknown
    int megahertz;    // 0 when unknown
};
Processor DescribeProcessor();

// The system's name and release; empty on failure.
std::string SystemName();

} // namespace os
