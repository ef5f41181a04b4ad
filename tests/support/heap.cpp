/*
 * Counts allocations per thread through hooks in the sanitizers' runtime, which the first query
 * installs.
 */
#include "support/heap.h"

#include <cstddef>

// The sanitizers' runtime; absent from a plain build.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks( // NOLINT(bugprone-reserved-identifier)
    void (*allocated)(const volatile void*, size_t), void (*freed)(const volatile void*));

namespace support {
namespace {

thread_local int64_t allocations;

// The weak symbol is null without a sanitizer, so it is tested before the call. The static makes
// the installation happen once, however often the count is read.
bool Installed()
{
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks &&
        __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { allocations++; },
                                                  [](const volatile void*) {}) != 0;
    return installed;
}

} // namespace

std::optional<int64_t> HeapAllocations()
{
    if (!Installed())
        return std::nullopt;
    return allocations;
}

} // namespace support
