// The run loop's main queue and frame structure. Timers: TimerTest.cpp.
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/PlatformLog.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vantiro {
namespace {

class RunLoopTest : public ::testing::Test {
protected:
    // Lets a frame move time forward by itself, so no test here has to wait.
    ManualClock clock;
    // Must stay below clock: members are built in this order and destroyed in reverse, so the
    // clock outlives the loop that uses it.
    RunLoop loop{clock};
    std::vector<std::string> events;
};

TEST_F(RunLoopTest, MainQueueIsFirstInFirstOutAndLeavesWorkPostedWhileDrainingForTheNextDrain) {
    loop.dispatchAsync([&] {
        events.push_back("A");
        loop.dispatchAsync([&] { events.push_back("C, posted by A"); });
    });
    loop.dispatchAsync([&] { events.push_back("B"); });
    // Counts the closures run by this drain. A posts C after the drain has begun, so the result is
    // 2 and C is left for the next call.
    EXPECT_EQ(loop.drainMainQueue(), 2u);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(loop.drainMainQueue(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B", "C, posted by A"}));
    EXPECT_EQ(loop.drainMainQueue(), 0u);
}

// Every frame drains each manual queue and the main queue once: an item
// queued by running work runs on the next frame, on either queue, so work
// that keeps queueing itself can never hold a frame up.
TEST_F(RunLoopTest, EachFrameRunsOnlyTheWorkQueuedBeforeItsDrains) {
    SerialQueue classification("classification", SerialQueue::Mode::Manual);
    loop.drainEveryFrame(classification);
    std::vector<std::pair<int, std::string>> ran;
    int frame = 0;
    const auto record = [&](std::string what) { ran.emplace_back(frame, std::move(what)); };

    // Manual queues are drained before the main queue, so "result", posted by "classify", still
    // runs in frame 1. "classify again" and "follow-up" go onto queues already being drained and
    // wait for frame 2.
    classification.async([&] {
        record("classify");
        classification.async([&] { record("classify again"); });
        loop.dispatchAsync([&] {
            record("result");
            loop.dispatchAsync([&] { record("follow-up"); });
        });
    });
    // Uses the outer frame variable, which record() reads by reference to label each entry. The
    // third frame shows that nothing runs twice.
    for (frame = 1; frame <= 3; ++frame) loop.runFrame();

    const std::vector<std::pair<int, std::string>> expected = {
        {1, "classify"}, {1, "result"}, {2, "classify again"}, {2, "follow-up"}};
    EXPECT_EQ(ran, expected);
}

TEST_F(RunLoopTest, ADestroyedQueueLeavesTheFrameDrain) {
    bool ran = false;
    {
        // Destroyed at the end of this block while still registered. The loop has to forget it by
        // then, or the next frame would drain a queue that no longer exists.
        SerialQueue shortLived("short-lived", SerialQueue::Mode::Manual);
        loop.drainEveryFrame(shortLived);
        loop.runFrame();
    }
    SerialQueue later("later", SerialQueue::Mode::Manual);
    loop.drainEveryFrame(later);
    later.async([&] { ran = true; });
    loop.runFrame();
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, WorkFromOtherThreadsRunsOnTheThreadThatRunsFrames) {
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&] {
            // Only dispatchAsync() is called from several threads. The closures themselves run on
            // the test's thread, which is why ranOn needs no lock.
            for (int i = 0; i < perThread; ++i) loop.dispatchAsync([&] { ranOn.push_back(std::this_thread::get_id()); });
        });
    }
    // Joining first means all 4 * 250 = 1000 closures are queued before the frame starts, so a
    // single frame must run them all.
    for (auto& poster : posters) poster.join();
    loop.runFrame();
    ASSERT_EQ(ranOn.size(), static_cast<std::size_t>(threads * perThread));
    for (const auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(RunLoopTest, AFrameAdvancesTheClockThenFiresTimersThenObserversThenTheQueue) {
    loop.dispatchAsync([&] { events.push_back("queued before the frame"); });
    loop.addFrameObserver([&](double now) {
        events.push_back("observer at " + std::to_string(now));
        // Observers run before the main queue is drained, so this closure still belongs to the
        // same frame, behind the one queued earlier.
        loop.dispatchAsync([&] { events.push_back("queued by the observer"); });
    });
    // Due after 1 ms but fired at 1/60 s: timers are checked once the clock has moved by a whole
    // frame, and they see the frame's time.
    loop.scheduledTimer(0.001, false, [&](Timer&) { events.push_back("timer at " + std::to_string(loop.now())); });

    loop.runFrame();
    const std::string oneFrame = std::to_string(1.0 / 60.0);
    EXPECT_EQ(events, (std::vector<std::string>{"timer at " + oneFrame, "observer at " + oneFrame,
                                                "queued before the frame", "queued by the observer"}));
    EXPECT_DOUBLE_EQ(clock.uptime(), 1.0 / 60.0);
}

TEST_F(RunLoopTest, FrameIntervalIsSettableAndMustBePositive) {
    loop.setFrameInterval(0.25);
    loop.runFrames(4);
    EXPECT_DOUBLE_EQ(loop.now(), 1.0);
    ScopedPlatformLogCapture log;
    loop.setFrameInterval(0.0);
    loop.setFrameInterval(-1.0);
    // Zero and negative intervals are refused with one log line each, and the last valid value
    // stays in force.
    EXPECT_DOUBLE_EQ(loop.frameInterval(), 0.25);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(RunLoopTest, ObserversRunInRegistrationOrderUntilRemoved) {
    std::vector<RunLoop::FrameObserverToken> tokens;
    for (const char* name : {"first", "second", "third"}) {
        // The name is captured by value because the loop variable is gone by the time the observer
        // runs.
        tokens.push_back(loop.addFrameObserver([&, name](double) { events.push_back(name); }));
    }
    loop.runFrame();
    loop.removeFrameObserver(tokens[1]);
    loop.runFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
}

TEST_F(RunLoopTest, ChangesToObserversDuringAFrameApplyAtOnceForRemovalAndNextFrameForAdding) {
    // Declared ahead of the first observer so that its closure can refer to it. The real token is
    // stored below, before any frame runs.
    RunLoop::FrameObserverToken second = 0;
    loop.addFrameObserver([&](double) {
        events.push_back("first");
        loop.removeFrameObserver(second);
        loop.addFrameObserver([&](double) { events.push_back("added"); });
    });
    second = loop.addFrameObserver([&](double) { events.push_back("second"); });
    loop.runFrame();
    // "second" was registered when the frame began but is removed before its turn, so it must not
    // run. "added" has to wait for a later frame.
    EXPECT_EQ(events, std::vector<std::string>{"first"});
}

TEST_F(RunLoopTest, AThrowingClosureIsReportedAndTheFrameGoesOn) {
    ScopedPlatformLogCapture log;
    loop.dispatchAsync([] { throw std::runtime_error("broken work"); });
    loop.dispatchAsync([&] { events.push_back("next work"); });
    loop.addFrameObserver([](double) { throw std::runtime_error("broken observer"); });
    loop.addFrameObserver([&](double) { events.push_back("next observer"); });
    loop.runFrame();
    // Each closure's exception is caught on its own, so the one after it still runs. Observers
    // come first because the main queue is drained last.
    EXPECT_EQ(events, (std::vector<std::string>{"next observer", "next work"}));
    EXPECT_TRUE(log.contains("broken work"));
    EXPECT_TRUE(log.contains("broken observer"));
}

TEST_F(RunLoopTest, AFrameStartedInsideAFrameIsRefused) {
    ScopedPlatformLogCapture log;
    loop.addFrameObserver([&](double) { loop.runFrame(); });
    loop.runFrame();
    // One frame's worth of time has passed, not two, so the inner call did not move the clock.
    // Without the refusal the observer would start frames inside frames without end.
    EXPECT_DOUBLE_EQ(loop.now(), 1.0 / 60.0);
    EXPECT_TRUE(log.contains("inside a frame"));
}

// A clock the loop does not own (the system clock in the desktop app) is
// only read: frames report whatever time it says and never move it.
class FrozenClock final : public Clock {
public:
    Date now() const override { return Date::fromSecondsSince1970(0.0); }
    // Differs from the date's 0 seconds, so the 42.0 seen by observers shows that frames report
    // uptime, not the date.
    double uptime() const override { return 42.0; }
};

TEST(RunLoopOnAnOutsideClock, FramesReadTheClockWithoutMovingIt) {
    FrozenClock clock;
    RunLoop loop(clock);
    std::vector<double> seen;
    loop.addFrameObserver([&](double now) { seen.push_back(now); });
    loop.runFrames(3);
    EXPECT_EQ(seen, (std::vector<double>{42.0, 42.0, 42.0}));
    EXPECT_EQ(loop.now(), 42.0);
}

}  // namespace
}  // namespace vantiro
