// Asking for a cache line before it is needed, so that a loop over records
// scattered on the heap waits on several of them at once instead of on each
// in turn.
#pragma once

#include <cstddef>

namespace vantiro {

// On x86-64 as an instruction of its own: GCC 12 has compiled
// __builtin_prefetch in a hot loop to nothing at all.
inline void prefetch(const void* address) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
    __builtin_prefetch(address);
#endif
}

// Every cache line of the `bytes` bytes from `begin` (the last byte too, for
// a range that does not start on a line).
inline void prefetchRange(const void* begin, std::size_t bytes) {
    constexpr std::size_t kLine = 64;
    const auto* first = static_cast<const char*>(begin);
    for (std::size_t offset = 0; offset < bytes; offset += kLine) prefetch(first + offset);
    if (bytes > 0) prefetch(first + bytes - 1);
}

}  // namespace vantiro
