// A second thread for the swarm's step, for the project's two cores: a pass
// that splits into two halves runs one on this thread and one on the
// worker, and returns when both are done. The thread starts once, with the
// worker, and sleeps between passes (no thread per step).
//
// The halves of a pass write to disjoint data and read nothing the other
// writes, or (where one half follows the other through the members) only
// what the other has said it is done with; so a pass computes the same, to
// the bit, split or on one thread. The worker never changes the scene
// graph: it reads cached world matrices only while this thread reads too.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantiro {

class SwarmWorker {
public:
    SwarmWorker();
    ~SwarmWorker();
    SwarmWorker(const SwarmWorker&) = delete;
    SwarmWorker& operator=(const SwarmWorker&) = delete;

    // Calls half(1) on the worker and half(0) here; returns when both returned.
    template <typename Half>
    void split(Half&& half) {
        run(&callHalf<Half>, &half);
    }

private:
    using Call = void (*)(void* job, int half);
    template <typename Half>
    static void callHalf(void* job, int half) {
        (*static_cast<Half*>(job))(half);
    }
    void run(Call call, void* job);
    void serve();

    // Written before a pass is posted and read after it is taken up, so the
    // posting's release and the taking's acquire order them.
    Call call_ = nullptr;
    void* job_ = nullptr;
    bool stopping_ = false;
    std::atomic<std::uint32_t> posted_{0};    // passes handed to the worker
    std::atomic<std::uint32_t> finished_{0};  // of those, how many it has done
    std::thread thread_;  // last: it starts once the members above exist
};

// A step hands its passes over microseconds apart, and two halves end
// within microseconds of each other, sooner than a sleeping thread wakes:
// a thread waiting on the other looks again this many times, pausing the
// core in between (a few tenths of a millisecond at most), before it sleeps
// or yields its core.
inline constexpr int kLooksBeforeSleeping = 4000;

// Between its looks a waiting thread pauses the core, and every so many
// looks it gives the core up: when both threads share one core (the other
// core busy elsewhere), the thread it waits for runs then instead of only
// after this one's time slice.
inline constexpr int kLooksBetweenYields = 64;

// One look's wait, the `look`th of a thread waiting on the other.
inline void waitBetweenLooks(int look) {
    if (look % kLooksBetweenYields == kLooksBetweenYields - 1) {
        std::this_thread::yield();
        return;
    }
#if defined(__SSE2__)
    _mm_pause();
#endif
}

// What one half of a pass appends to, on a cache line of its own: with the
// two halves' vector headers side by side, every append would take the line
// from the other thread.
template <typename T>
struct alignas(64) HalfVector {
    std::vector<T> items;
};

// Runs pass(half, begin, end) on the two halves of [0, count): one on each
// thread with a worker; without one, the whole range as half 0 and an
// empty half 1, one after the other here.
template <typename Pass>
void splitInHalves(SwarmWorker* worker, std::size_t count, Pass&& pass) {
    if (!worker) {
        pass(0, std::size_t{0}, count);
        pass(1, count, count);
        return;
    }
    const std::size_t middle = count / 2;
    worker->split([&](int half) { half == 0 ? pass(0, std::size_t{0}, middle) : pass(1, middle, count); });
}

}  // namespace vantiro
