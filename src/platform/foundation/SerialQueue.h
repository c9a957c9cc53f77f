// A serial background queue: work runs one item at a time, in the order it
// was given, never on the main thread. Results go back to the main thread
// with RunLoop::dispatchAsync.
//
// Two modes:
// - Thread: a worker thread of its own. Destruction (or shutdown()) lets the
//   queued work finish, then joins the thread.
// - Manual: for tests and scripts. Work waits until runPending() runs it on
//   the calling thread, so a test decides exactly when "background" work
//   happens relative to frames.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vantiro {

class SerialQueue;

// The manual queues that one run loop drains, once per frame, in the order
// they joined. A queue leaves the list when it is destroyed; it must not be
// destroyed by work that a drain is running.
class ManualQueueList {
public:
    void add(SerialQueue& queue);
    void remove(SerialQueue& queue);
    // Each queue's waiting items (SerialQueue::runPending); how many ran.
    std::size_t runPendingOnce();

private:
    std::mutex mutex_;
    std::vector<SerialQueue*> queues_;
};

class SerialQueue {
public:
    enum class Mode { Thread, Manual };

    explicit SerialQueue(std::string label, Mode mode = Mode::Thread);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }
    Mode mode() const { return mode_; }

    // Thread-safe. After shutdown() the work is refused with a log line.
    void async(std::function<void()> work);

    // Manual mode: runs, on this thread, the items that were waiting when it
    // was called, and returns how many ran; items they queue wait for the
    // next call. Thread mode: returns 0.
    std::size_t runPending();

    // Manual mode: from now on `list` drains this queue (a queue joins one
    // list at most). Thread mode: nothing, the worker runs the work.
    void joinDrainList(const std::shared_ptr<ManualQueueList>& list);

    // Thread mode: blocks until every item queued so far has finished
    // (tests and orderly shutdown only; the main loop never waits).
    void waitUntilIdle();

    // Stops taking work, finishes what is queued and joins the worker.
    // Work queued while shutting down is refused. Manual mode: queued work is
    // dropped unless runPending() ran it. The queue must not be destroyed by
    // its own work (a thread cannot join itself).
    void shutdown();

private:
    void workerLoop();

    const std::string label_;
    const Mode mode_;
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
    std::weak_ptr<ManualQueueList> drainList_;
};

}  // namespace vantiro
