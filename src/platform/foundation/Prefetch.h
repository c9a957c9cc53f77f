// Asking for a cache line before it is needed, so that a loop over records
// scattered on the heap waits on several of them at once instead of on each
// in turn.
#pragma once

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

}  // namespace vantiro
