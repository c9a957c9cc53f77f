// Counts the heap blocks and bytes the process holds, by replacing the global
// operator new and delete in the benchmark program that links HeapCounter.cpp
// (so per-node memory and allocations per started move can be measured).
// Single-threaded use only: the counts are plain relaxed atomics.
#pragma once

#include <cstddef>

namespace vantiro::bench {

struct HeapCounts {
    std::size_t liveBytes = 0;
    std::size_t allocations = 0;  // ever made
};

HeapCounts heapCounts();

}  // namespace vantiro::bench
