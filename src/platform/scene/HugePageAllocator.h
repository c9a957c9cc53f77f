// An allocator for large arrays that are walked in no order right after
// something else swept the cache (the hit-test tree after a frame): the
// walk's misses also miss the address translation, and with 4 KB pages a
// 6 MB array needs 1,600 entries, far more than the processor keeps. Blocks
// of 2 MB or more start on a 2 MB boundary and are offered to the kernel as
// huge pages (a tail short of a whole one stays in small pages); smaller
// blocks are ordinary.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <new>

namespace vantiro {

template <typename T>
class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
        void* block = ::operator new(bytes, std::align_val_t(kHugePage));
        madvise(block, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the block still works
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t count) {
        ::operator delete(block, std::align_val_t(count * sizeof(T) < kHugePage ? alignof(T) : kHugePage));
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const { return true; }

private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
};

}  // namespace vantiro
