// Replaces the global allocation functions with counting ones. Block sizes
// come from malloc_usable_size, so frees without a size still balance and
// the live figure includes the allocator's rounding (what memory really costs).
#include "HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// Both counters are constant-initialised, so a static object elsewhere that allocates before main
// still finds them ready.
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> allocations{0};

void* countedAllocate(std::size_t size) {
    // malloc(0) may return null, which the next line would take for exhausted memory; operator new
    // must give a non-null block even for size 0.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    allocations.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void countedFree(void* block) noexcept {
    if (!block) return;
    // The size has to be read before the free, while the block is still valid; it is the same
    // measure that was added at allocation.
    liveBytes.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
    std::free(block);
}

void* countedAllocateAligned(std::size_t size, std::align_val_t alignment) {
    // aligned_alloc expects a multiple of the alignment, so the size is rounded up with a mask,
    // which relies on the alignment being a power of two: 20 bytes at 16 become (20 + 15) & ~15 =
    // 32.
    void* block = std::aligned_alloc(static_cast<std::size_t>(alignment),
                                     (size + static_cast<std::size_t>(alignment) - 1) & ~(static_cast<std::size_t>(alignment) - 1));
    if (!block) throw std::bad_alloc();
    liveBytes.fetch_add(malloc_usable_size(block), std::memory_order_relaxed);
    allocations.fetch_add(1, std::memory_order_relaxed);
    return block;
}

}  // namespace

namespace vantiro::bench {

// Two separate loads, not one snapshot: an allocation on another thread can fall between them.
HeapCounts heapCounts() { return {liveBytes.load(std::memory_order_relaxed), allocations.load(std::memory_order_relaxed)}; }

}  // namespace vantiro::bench

void* operator new(std::size_t size) { return countedAllocate(size); }
void* operator new[](std::size_t size) { return countedAllocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return countedAllocateAligned(size, alignment); }
void operator delete(void* block) noexcept { countedFree(block); }
void operator delete[](void* block) noexcept { countedFree(block); }
void operator delete(void* block, std::size_t) noexcept { countedFree(block); }
void operator delete[](void* block, std::size_t) noexcept { countedFree(block); }
// Memory from aligned_alloc is released with plain free, so the aligned forms can share
// countedFree.
void operator delete(void* block, std::align_val_t) noexcept { countedFree(block); }
void operator delete[](void* block, std::align_val_t) noexcept { countedFree(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { countedFree(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { countedFree(block); }
