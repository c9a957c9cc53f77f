/*
 * Numbers each pass: run() raises posted_, does half 0 itself and waits until finished_ reaches
 * that number, which serve() stores after half 1. With one job slot, passes must not overlap.
 */
#include "SwarmWorker.h"

namespace vantiro {
namespace {

// Returns once `value` no longer holds `old`.
void waitForChange(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
    for (int look = 0; look < kLooksBeforeSleeping; ++look) {
        if (value.load(std::memory_order_acquire) != old) return;
        waitBetweenLooks(look);
    }
    // Compares with `old` before sleeping, so a change after the last look still returns.
    value.wait(old, std::memory_order_acquire);
}

}  // namespace

SwarmWorker::SwarmWorker() : thread_([this] { serve(); }) {}

SwarmWorker::~SwarmWorker() {
    // Set before the count rises, or the woken worker could read false and call a stale job.
    stopping_ = true;
    posted_.fetch_add(1, std::memory_order_release);
    posted_.notify_one();
    thread_.join();
}

void SwarmWorker::run(Call call, void* job) {
    call_ = call;
    job_ = job;
    // fetch_add returns the old count, so the first pass is 0 + 1 = 1.
    const std::uint32_t pass = posted_.fetch_add(1, std::memory_order_release) + 1;
    posted_.notify_one();
    call(job, 0);
    for (std::uint32_t done = finished_.load(std::memory_order_acquire); done != pass; done = finished_.load(std::memory_order_acquire)) {
        waitForChange(finished_, done);
    }
}

void SwarmWorker::serve() {
    std::uint32_t taken = 0;
    for (;;) {
        waitForChange(posted_, taken);
        taken = posted_.load(std::memory_order_acquire);
        if (stopping_) return;
        call_(job_, 1);
        finished_.store(taken, std::memory_order_release);
        finished_.notify_one();
    }
}

}  // namespace vantiro
