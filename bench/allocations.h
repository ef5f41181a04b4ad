// Counts what this process asks of the C library's heap, which includes every `new`.
#pragma once

#include <cstdint>

// By the calling thread, so far.
int64_t HeapAllocations();
