#include "allocations.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// The linker's marks around this program's code.
extern "C" const char __executable_start, etext; // NOLINT(bugprone-reserved-identifier): the linker's names

namespace {

thread_local int64_t allocations, own_allocations;

void Count(const void* caller)
{
    allocations++;
    own_allocations += caller >= &__executable_start && caller < &etext;
}

} // namespace

int64_t HeapAllocations()
{
    return allocations;
}

int64_t OwnHeapAllocations()
{
    return own_allocations;
}

extern "C" {

// NOLINTBEGIN(bugprone-reserved-identifier): the C library's own allocators, under our counting ones
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
// NOLINTEND(bugprone-reserved-identifier)

[[gnu::noinline]] void* malloc(size_t size) noexcept
{
    Count(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) noexcept
{
    Count(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) noexcept
{
    Count(__builtin_return_address(0));
    return __libc_realloc(block, size);
}
}

// In place of the C++ library's, so that its call of malloc comes from this program.
void* operator new(size_t size)
{
    if (void* block = std::malloc(size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
