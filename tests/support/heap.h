// Watches the C library's heap, which every `new` uses too. The sanitizers of the tests' build let us count it.
#pragma once

#include <cstdint>
#include <optional>

namespace support {

// Allocations by the calling thread since the first call; empty where the build has no sanitizer to count them.
std::optional<int64_t> HeapAllocations();

} // namespace support
