#include "SerialQueue.h"

#include "PlatformLog.h"

#include <algorithm>
#include <exception>

namespace vantiro {
namespace {

// A throwing work item is reported; the queue keeps serving the next ones.
void runReported(const std::string& label, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& exception) {
        platformLog("SerialQueue::async()", label + ": uncaught exception: " + exception.what());
    } catch (...) {
        platformLog("SerialQueue::async()", label + ": uncaught exception of unknown type");
    }
}

}  // namespace

SerialQueue::SerialQueue(std::string label, Mode mode) : label_(std::move(label)), mode_(mode) {
    if (mode_ == Mode::Thread) worker_ = std::thread([this] { workerLoop(); });
}

void ManualQueueList::add(SerialQueue& queue) {
    std::lock_guard lock(mutex_);
    queues_.push_back(&queue);
}

void ManualQueueList::remove(SerialQueue& queue) {
    std::lock_guard lock(mutex_);
    std::erase(queues_, &queue);
}

std::size_t ManualQueueList::runPendingOnce() {
    std::vector<SerialQueue*> queues;
    {
        // Off the lock while work runs: work may make a queue, which joins.
        std::lock_guard lock(mutex_);
        queues = queues_;
    }
    std::size_t ran = 0;
    for (SerialQueue* queue : queues) ran += queue->runPending();
    return ran;
}

SerialQueue::~SerialQueue() {
    if (auto list = drainList_.lock()) list->remove(*this);
    shutdown();
}

void SerialQueue::joinDrainList(const std::shared_ptr<ManualQueueList>& list) {
    if (mode_ != Mode::Manual || !list || !drainList_.expired()) return;
    drainList_ = list;
    list->add(*this);
}

void SerialQueue::async(std::function<void()> work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back(std::move(work));
            workAvailable_.notify_one();
            return;
        }
    }
    platformLog("SerialQueue::async()", label_ + ": queue is shut down; work dropped");
}

std::size_t SerialQueue::runPending() {
    if (mode_ != Mode::Manual) return 0;
    // Only what waits now: an item queued by running work waits for the
    // next call, so one frame's drain always ends.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (const auto& work : batch) runReported(label_, work);
    return batch.size();
}

void SerialQueue::waitUntilIdle() {
    if (mode_ != Mode::Thread) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SerialQueue::shutdown() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        if (mode_ == Mode::Manual) queue_.clear();
    }
    workAvailable_.notify_all();
    if (!worker_.joinable()) return;
    if (worker_.get_id() == std::this_thread::get_id()) {
        // A work item cannot join its own thread; the worker stops after this
        // item and a later shutdown() from another thread (or the destructor) joins it.
        platformLog("SerialQueue::shutdown()", label_ + ": called from its own work; join left to the owner");
        return;
    }
    worker_.join();
}

void SerialQueue::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, and everything queued has run
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        runReported(label_, work);
        work = nullptr;  // captured state is released off the lock, before we count as idle
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace vantiro
