#include "allocations.h"

#include <cstddef>

namespace {

thread_local int64_t allocations;

} // namespace

int64_t HeapAllocations()
{
    return allocations;
}

extern "C" {

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);

void* malloc(size_t size)
{
    allocations++;
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    allocations++;
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size)
{
    allocations++;
    return __libc_realloc(block, size);
}
}
