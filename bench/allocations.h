// Counts what this process asks of the C library's heap, which includes every `new`.
#pragma once

#include <cstdint>

// By the calling thread, so far.
int64_t HeapAllocations();

// Those of them that are a `new` or come straight from this program's code. A GL driver allocates in every frame.
int64_t OwnHeapAllocations();
