/*
 * Checks when a run loop fires its timers, in which order, and who keeps timers and targets alive.
 * Nothing sleeps: each runFrame() moves loop time on by one frame interval, 1/60 s unless
 * setFrameInterval() changes it, and fires what has come due. The fixture shares the clock, the
 * loop and a list of fired names, to which the closures made by record() append. The last tests
 * cover timers that call a method on a raw, weak or shared target.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/PlatformLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantiro {
namespace {

class TimerTest : public ::testing::Test {
protected:
    // Must stay declared before the loop, whose initialiser takes it: members are built in
    // declaration order and destroyed in reverse.
    ManualClock clock;
    RunLoop loop{clock};
    std::vector<std::string> fired;

    // The closure owns its copy of the name but reaches the list through the fixture, so it must
    // not run after the fixture is gone.
    std::function<void(Timer&)> record(std::string name) {
        return [this, name = std::move(name)](Timer&) { fired.push_back(name); };
    }
};

TEST_F(TimerTest, ABlankTimerIsNotValid) {
    Timer blank;
    EXPECT_FALSE(blank.isValid());
    // Invalidating a timer that no loop ever scheduled has to be harmless.
    blank.invalidate();
    EXPECT_FALSE(blank.isValid());
    EXPECT_FALSE(std::make_shared<Timer>()->isValid());
}

TEST_F(TimerTest, AOneShotTimerFiresOnceWhenDueAndIsInvalidFromItsOwnClosureOn) {
    int calls = 0;
    // Starts true, so a false value later proves that the closure ran and already saw its timer as
    // invalid.
    bool validInside = true;
    auto timer = loop.scheduledTimer(0.3, false, [&](Timer& self) {
        ++calls;
        validInside = self.isValid();
    });
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->fireDate(), 0.3);
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.3);
    EXPECT_EQ(loop.scheduledTimerCount(), 1u);

    loop.runFrames(17);  // 17/60 s: not yet
    EXPECT_EQ(calls, 0);
    loop.runFrame();  // 18/60 s = 0.3 s
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(validInside);
    EXPECT_FALSE(timer->isValid());
    loop.runFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loop.scheduledTimerCount(), 0u);
}

TEST_F(TimerTest, TheRunLoopKeepsAScheduledTimerAliveWithoutTheCaller) {
    int calls = 0;
    // The returned pointer is dropped at once, which leaves the loop as the owner. 0.1 s is 6
    // frames, so 10 are enough.
    loop.scheduledTimer(0.1, false, [&](Timer&) { ++calls; });
    loop.runFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, DueTimersFireByDueTimeThenBySchedulingOrder) {
    // One frame spans all four due times, so the order is decided inside a single pass: 0.03
    // before 0.05, and B before C because B was scheduled first.
    loop.setFrameInterval(0.1);
    loop.scheduledTimer(0.05, false, record("A at 0.05"));
    loop.scheduledTimer(0.03, false, record("B at 0.03"));
    loop.scheduledTimer(0.03, false, record("C at 0.03"));
    loop.scheduledTimer(0.05, false, record("D at 0.05"));
    loop.runFrame();
    EXPECT_EQ(fired, (std::vector<std::string>{"B at 0.03", "C at 0.03", "A at 0.05", "D at 0.05"}));
}

TEST_F(TimerTest, ARepeatingTimerFiresEveryIntervalUntilInvalidated) {
    loop.setFrameInterval(0.05);
    int calls = 0;
    auto timer = loop.scheduledTimer(0.1, true, [&](Timer&) { ++calls; });
    loop.runFrames(20);  // 1 s
    // Fires at 0.1, 0.2 and so on up to 1.0, which leaves 1.1 as the next date.
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(timer->isValid());
    EXPECT_NEAR(timer->fireDate(), 1.1, 1e-9);
    timer->invalidate();
    loop.runFrames(20);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(loop.scheduledTimerCount(), 0u);
}

TEST_F(TimerTest, ALateRepeatingTimerFiresOnceAndRejoinsItsGrid) {
    loop.setFrameInterval(1.0);  // a long stall: three ticks of 0.3 s missed
    int calls = 0;
    auto timer = loop.scheduledTimer(0.3, true, [&](Timer&) { ++calls; });
    loop.runFrame();
    EXPECT_EQ(calls, 1);
    // The grid is 0.3, 0.6, 0.9, 1.2: at 1.0 the three missed ticks collapse into one call and the
    // next date is 1.2, not 1.0 + 0.3. At 2.0 the ticks 1.2, 1.5 and 1.8 have passed, which gives
    // 2.1.
    EXPECT_NEAR(timer->fireDate(), 1.2, 1e-9);
    loop.runFrame();
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(timer->fireDate(), 2.1, 1e-9);
}

TEST_F(TimerTest, InvalidatingALaterTimerFromAnEarlierOneInTheSameFrameStopsIt) {
    loop.setFrameInterval(0.1);
    std::shared_ptr<Timer> victim;
    // Captures the victim by reference because it is still null here; it is assigned below, before
    // the first frame runs. Both timers come due in that frame.
    loop.scheduledTimer(0.01, false, [&](Timer&) {
        fired.push_back("first");
        victim->invalidate();
    });
    victim = loop.scheduledTimer(0.02, true, record("victim"));
    loop.runFrames(3);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    EXPECT_FALSE(victim->isValid());
}

TEST_F(TimerTest, ATimerScheduledFromAClosureStartsFromThatMoment) {
    loop.setFrameInterval(0.1);
    loop.scheduledTimer(0.1, false, [&](Timer&) {
        fired.push_back("outer");
        loop.scheduledTimer(0.0, false, record("inner, zero interval"));
    });
    loop.runFrame();
    EXPECT_EQ(fired, std::vector<std::string>{"outer"});  // not in the frame that scheduled it
    loop.runFrame();
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner, zero interval"}));
}

TEST_F(TimerTest, AOneShotTimerThatReschedulesItselfBlinksSteadily) {
    loop.setFrameInterval(0.1);
    std::shared_ptr<Timer> blink;
    std::vector<double> times;
    // The function refers to itself by reference, so it and the pointer must outlive the frames
    // run below.
    std::function<void(Timer&)> tick = [&](Timer&) {
        times.push_back(loop.now());
        blink = loop.scheduledTimer(0.6, false, tick);
    };
    blink = loop.scheduledTimer(0.6, false, tick);
    loop.runFrames(30);
    // 30 frames make 3 s, with ticks at 0.6, 1.2, 1.8, 2.4 and 3.0. Each new timer counts from the
    // loop time of the tick that made it, so no drift builds up.
    ASSERT_EQ(times.size(), 5u);
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.6 * static_cast<double>(i + 1), 1e-9);
    EXPECT_TRUE(blink->isValid());
}

TEST_F(TimerTest, NonPositiveIntervalsFireOncePerFrameInsteadOfSpinning) {
    int calls = 0;
    auto timer = loop.scheduledTimer(0.0, true, [&](Timer&) { ++calls; });
    // The interval is raised to the minimum, and ticks missed within a frame collapse into one, so
    // 3 frames give 3 calls.
    EXPECT_DOUBLE_EQ(timer->timeInterval(), RunLoop::minimumTimerInterval);
    loop.runFrames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, AClosureHoldingItsOwnTimerDoesNotKeepItAliveOnceInvalid) {
    std::weak_ptr<Timer> watch;
    {
        // Builds a cycle on purpose: the timer owns its closure, the closure owns the holder, and
        // the holder owns the timer. It comes apart only if an invalidated timer lets go of its
        // closure.
        auto holder = std::make_shared<std::shared_ptr<Timer>>();
        *holder = loop.scheduledTimer(0.1, true, [holder, this](Timer&) {
            fired.push_back("tick");
            // The third tick invalidates the timer while its own closure is running, so the
            // closure must survive until it returns.
            if (fired.size() == 3) (*holder)->invalidate();
        });
        watch = *holder;
    }
    loop.runFrames(60);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TimerTest, AThrowingTimerIsReportedAndLaterTimersStillFire) {
    ScopedPlatformLogCapture log;
    loop.setFrameInterval(0.1);
    // Due before the other timer in the same frame, so the exception must not cut that frame's
    // pass short.
    loop.scheduledTimer(0.01, false, [](Timer&) { throw std::runtime_error("bad tick"); });
    loop.scheduledTimer(0.02, false, record("after"));
    loop.runFrame();
    EXPECT_EQ(fired, std::vector<std::string>{"after"});
    EXPECT_TRUE(log.contains("bad tick"));
}

// ---- target / selector form -------------------------------------------------

struct Agent {
    int cycles = 0;
    std::vector<std::string> labels;
    void updateAgentsInScene() { ++cycles; }
    // The cast throws unless the user info holds exactly a std::string, which is why the test
    // wraps its literal in one.
    void refreshLabel(Timer& timer) { labels.push_back(std::any_cast<std::string>(timer.userInfo())); }
};

TEST_F(TimerTest, SelectorTimersCallTheMethodAndHandOverUserInfo) {
    Agent agent;
    // A raw pointer gives no ownership: the agent must live for as long as frames are run. The
    // empty braces mean no user info.
    auto brain = loop.scheduledTimer(0.5, &agent, &Agent::updateAgentsInScene, {}, true);
    auto label = loop.scheduledTimer(1.0, &agent, &Agent::refreshLabel, std::string("3D Brush"), false);
    EXPECT_EQ(std::any_cast<std::string>(label->userInfo()), "3D Brush");
    EXPECT_FALSE(brain->userInfo().has_value());
    loop.runFrames(120);
    // 120 frames make 2 s: calls at 0.5, 1.0, 1.5 and 2.0, and the single label at 1.0.
    EXPECT_EQ(agent.cycles, 4);
    EXPECT_EQ(agent.labels, std::vector<std::string>{"3D Brush"});
}

TEST_F(TimerTest, AWeaklyHeldTargetThatIsGoneStopsItsTimer) {
    auto agent = std::make_shared<Agent>();
    auto timer = loop.scheduledTimer(0.5, std::weak_ptr<Agent>(agent), &Agent::updateAgentsInScene, {}, true);
    loop.runFrames(30);
    EXPECT_EQ(agent->cycles, 1);
    // Drops the last owner, so at the next due time, 1.0 s, the timer finds no target and ends
    // itself.
    agent.reset();
    loop.runFrames(30);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop.scheduledTimerCount(), 0u);
}

TEST_F(TimerTest, AStronglyHeldTargetLivesUntilItsTimerIsInvalidated) {
    auto agent = std::make_shared<Agent>();
    std::weak_ptr<Agent> watch = agent;
    auto timer = loop.scheduledTimer(0.5, agent, &Agent::updateAgentsInScene, {}, true);
    agent.reset();
    loop.runFrames(60);
    {
        // Locked in its own scope, because this pointer would otherwise keep the agent alive past
        // the final check.
        const auto alive = watch.lock();
        ASSERT_NE(alive, nullptr);
        EXPECT_EQ(alive->cycles, 2);
    }
    timer->invalidate();
    loop.runFrame();
    EXPECT_TRUE(watch.expired());
}

TEST(TimerLifetime, TimersOutlivingTheirRunLoopAreInvalid) {
    ManualClock clock;
    // Declared outside the loop's scope so that it outlives the loop, whose end must invalidate
    // the timer.
    std::shared_ptr<Timer> timer;
    {
        RunLoop loop(clock);
        timer = loop.scheduledTimer(1.0, true, [](Timer&) {});
        EXPECT_TRUE(timer->isValid());
    }
    EXPECT_FALSE(timer->isValid());
}

}  // namespace
}  // namespace vantiro
