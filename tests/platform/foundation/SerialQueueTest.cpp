/*
 * Runs closures through a SerialQueue in its threaded and its manual mode and checks order,
 * overlap, shutdown and failures. In threaded tests waitUntilIdle() or the queue's destruction is
 * the point after which captured data may be read. In manual tests runPending() does the work on
 * the test's own thread, so plain variables are enough there. Results bound for the main thread go
 * through RunLoop::dispatchAsync() and show up only once a frame has run.
 */
#include "platform/foundation/SerialQueue.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace vantiro {
namespace {

TEST(SerialQueue, RunsWorkInOrderOneAtATimeOffTheCallingThread) {
    SerialQueue queue("classification");
    std::vector<int> order;  // touched only by the worker until waitUntilIdle()
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    for (int i = 0; i < 200; ++i) {
        queue.async([&, i] {
            // The pre-increment counts this item too, so a strictly serial queue gives 1 each
            // time.
            const int now = ++running;
            mostAtOnce = std::max(mostAtOnce.load(), now);
            if (std::this_thread::get_id() == caller) onCaller = true;
            order.push_back(i);
            // Yielding while the count is still raised gives a second worker the chance to overlap
            // and push the maximum to 2.
            std::this_thread::yield();
            --running;
        });
    }
    queue.waitUntilIdle();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(mostAtOnce.load(), 1);
    EXPECT_FALSE(onCaller.load());
}

TEST(SerialQueue, ResultsComeBackThroughTheMainQueue) {
    ManualClock clock;
    RunLoop loop(clock);
    SerialQueue queue("classification");
    std::vector<std::string> results;  // main thread only
    for (const char* input : {"agave", "cactus"}) {
        queue.async([&loop, &results, input] {
            std::string label = std::string("identified ") + input;
            // The label is a local of the worker's closure, so it is moved into the inner one,
            // which runs later on the loop's thread.
            loop.dispatchAsync([&results, label = std::move(label)] { results.push_back(label); });
        });
    }
    // Without this wait the emptiness check could pass merely because the worker had not started
    // yet.
    queue.waitUntilIdle();
    EXPECT_TRUE(results.empty());  // nothing reaches the main thread before its queue drains
    loop.runFrame();
    EXPECT_EQ(results, (std::vector<std::string>{"identified agave", "identified cactus"}));
}

TEST(SerialQueue, DestructionFinishesQueuedWorkThenJoins) {
    std::atomic<int> done{0};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        SerialQueue queue("shutdown");
        // Holds the worker until the release, so the 99 items below pile up behind it: 1 + 99 =
        // 100.
        queue.async([released, &done] {
            released.wait();
            ++done;
        });
        for (int i = 0; i < 99; ++i) queue.async([&done] { ++done; });
        // Must come before the closing brace: the destructor waits for the first item, which waits
        // for this value.
        release.set_value();
    }
    EXPECT_EQ(done.load(), 100);
}

TEST(SerialQueue, WorkAfterShutdownIsRefused) {
    SerialQueue queue("closed");
    queue.shutdown();
    // Opened after the first shutdown, so the message found below comes from the later calls.
    ScopedPlatformLogCapture log;
    bool ran = false;
    queue.async([&ran] { ran = true; });
    queue.shutdown();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.contains("work dropped"));
}

TEST(SerialQueue, AThrowingItemIsReportedAndTheNextOneRuns) {
    ScopedPlatformLogCapture log;
    SerialQueue queue("faulty");
    std::atomic<bool> nextRan{false};
    // An exception that left the worker's thread function would end the whole process, so the
    // queue has to catch it per item.
    queue.async([] { throw std::runtime_error("model failed to load"); });
    queue.async([&nextRan] { nextRan = true; });
    queue.waitUntilIdle();
    EXPECT_TRUE(nextRan.load());
    EXPECT_TRUE(log.contains("model failed to load"));
}

TEST(SerialQueueManual, WorkWaitsForRunPendingAndRunsOnTheCaller) {
    SerialQueue queue("scripted", SerialQueue::Mode::Manual);
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    queue.async([&] {
        order.push_back("first");
        threads.push_back(std::this_thread::get_id());
        // Added while runPending() is working through its batch, hence the count of 2 and not 3
        // below.
        queue.async([&] { order.push_back("queued by first"); });
    });
    queue.async([&] { order.push_back("second"); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.runPending(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.runPending(), 1u);  // what "first" queued waits for the next call
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by first"}));
    // Only "first" records its thread, so one entry is expected.
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(queue.runPending(), 0u);
}

TEST(SerialQueueManual, ShutdownDropsWhatNeverRan) {
    bool ran = false;
    {
        SerialQueue queue("scripted", SerialQueue::Mode::Manual);
        queue.async([&ran] { ran = true; });
        // A threaded queue finishes its backlog, but a manual one has nobody left to run it, so
        // the item is discarded.
        queue.shutdown();
        EXPECT_EQ(queue.runPending(), 0u);
    }
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace vantiro
