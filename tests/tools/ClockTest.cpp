// The clock's timer: setting a countdown, running, pausing and resuming both
// kinds, the end of a countdown here and elsewhere, and a timer that
// survives leaving the clock and a restart.
#include "ControllerFixture.h"

#include "tools/ClockTool.h"

#include "platform/ui/AlertPresenter.h"
#include "platform/ui/UIAlertController.h"

namespace vantiro::testing {
namespace {

// Presses the controller's buttons and moves simulated time on, then reads the tips label, alerts,
// sounds and stored defaults to see what the timer did. SetUp starts the app and enters the clock,
// so the tests begin with no timer set. The right button adds time and the left takes it off,
// while the main button starts, pauses and resumes; with no time set it runs a stopwatch instead.
// Queued work needs a drain or a run of time before its effect can be read.
class ClockTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        enterClock();
    }

    void enterClock() {
        ASSERT_TRUE(vc->launch(microapps::Clock));
        drain();
    }
    std::optional<std::string> tips() const { return vc->tipsLabel->text(); }
    ClockTool clock() { return ClockTool(*vc); }
    const UIAlertController* alert() { return platform->chrome().alerts().presented().get(); }
};

TEST_F(ClockTest, PlusAndMinusSetTheCountdownOnlyBeforeAStart) {
    EXPECT_EQ(status(), "3D Clock");
    // The rows build on each other, as one timer carries through them. The steps are uneven: up to
    // a minute plus adds 30 s, then a whole minute, and minus at 00:01:00 drops straight to zero
    // instead of 30 s.
    const std::pair<void (ViewController::*)(), const char*> steps[] = {
        {&ViewController::rightButtonTapped, "00:00:30"}, {&ViewController::rightButtonTapped, "00:01:00"},
        {&ViewController::rightButtonTapped, "00:02:00"}, {&ViewController::rightButtonTapped, "00:03:00"},
        {&ViewController::leftButtonTapped, "00:02:00"},  {&ViewController::leftButtonTapped, "00:01:00"},
        {&ViewController::leftButtonTapped, "00:00:00"},
    };
    for (const auto& [press, shown] : steps) {
        (vc.get()->*press)();
        EXPECT_EQ(tips(), shown);
    }
    EXPECT_EQ(vc->clock.countingDown, false) << "minus at a minute or less clears the timer";

    vc->rightButtonTapped();
    vc->mainButtonTapped();  // start the 30 s countdown
    runFor(2.0);
    // An accepted press would raise the value from 30 to 60.
    vc->rightButtonTapped();
    EXPECT_EQ(vc->clock.universalTimeValue, 30.0) << "plus does nothing once started";
}

TEST_F(ClockTest, ACountdownPausedAndResumedEndsOnTimeWithItsAlert) {
    vc->rightButtonTapped();  // 30 s
    vc->mainButtonTapped();
    runFor(10.0);
    vc->mainButtonTapped();  // pause
    EXPECT_EQ(tips(), "00:00:20");
    // Longer than the pause needs: if paused time counted, these 20 s would use up all that
    // remained.
    runFor(20.0);
    EXPECT_EQ(tips(), "00:00:20") << "paused time does not count";
    vc->mainButtonTapped();  // resume
    EXPECT_EQ(tips(), "00:00:20");
    // 19.5 s of the remaining 20 s must stay silent; the next second passes the end by half a
    // second.
    runFor(19.5);
    EXPECT_EQ(alert(), nullptr);
    runFor(1.0);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title(), "Countdown Finished!");
    EXPECT_EQ(alert()->message(), "Your timer finished counting down!");
    EXPECT_EQ(sounds().playedNames().back(), "UISound - Clock Tick");
    EXPECT_EQ(tips(), "00:00:00");
    // The start time goes from memory and from the defaults alike, so a restart finds no finished
    // countdown to bring back.
    EXPECT_FALSE(vc->clock.startTime.has_value());
    EXPECT_FALSE(platform->defaults().objectForKey("startTime").has_value());
    EXPECT_EQ(vc->leftButton->backgroundImage(ControlState::normal), "Timer Minus Button");
    EXPECT_EQ(vc->rightButton->backgroundImage(ControlState::normal), "Timer Plus Button");
}

TEST_F(ClockTest, ACountdownEndingElsewhereAlertsHidesTheTipsAndLeavesTheButtonsAlone) {
    vc->rightButtonTapped();
    vc->mainButtonTapped();
    vc->exitButtonTapped();
    drain();
    ASSERT_EQ(vc->currentApp, microapps::Home);
    const auto leftImage = vc->leftButton->backgroundImage(ControlState::normal);
    EXPECT_FALSE(vc->tipsLabel->isHidden()) << "a running countdown keeps showing";
    runFor(31.0);
    ASSERT_NE(alert(), nullptr);
    runFor(1.6);
    EXPECT_TRUE(vc->tipsLabel->isHidden());
    EXPECT_EQ(vc->leftButton->backgroundImage(ControlState::normal), leftImage);
}

TEST_F(ClockTest, APausedCountdownReenteredShowsWhatRemains) {
    vc->rightButtonTapped();
    vc->mainButtonTapped();
    runFor(10.0);
    vc->mainButtonTapped();
    vc->exitButtonTapped();
    drain();
    // Counted by mistake, these 5 s outside the clock would leave 00:00:15.
    runFor(5.0);
    enterClock();
    EXPECT_EQ(tips(), "00:00:20");
}

TEST_F(ClockTest, AStopwatchLeavesOutPausesAndSurvivesARestart) {
    ASSERT_EQ(vc->clock.countingDown, false);
    vc->mainButtonTapped();  // a stopwatch
    runFor(5.0);
    vc->mainButtonTapped();
    runFor(3.0);
    vc->mainButtonTapped();
    runFor(2.0);
    // 5 s before the pause and 2 s after it; with the 3 s pause the reading would be 10.
    EXPECT_EQ(tips(), "00:00:07");

    // The process ends and starts again on the same data: 10 s of the manual
    // clock pass between, as the new platform starts from the stored date.
    startUp();
    runFor(1.0);
    const std::string shown = tips().value_or("");
    // Comparing only hours and minutes accepts any reading under a minute, so the exact length of
    // the restart does not matter.
    EXPECT_EQ(shown.substr(0, 6), "00:00:") << shown;
    EXPECT_TRUE(vc->clock.startTime.has_value());
    runFor(2.0);
    EXPECT_NE(tips(), shown) << "it goes on counting";
}

TEST_F(ClockTest, TimesOnASecondBoundaryShowThatSecond) {
    // Plain truncation would show 9 here, and always rounding up would show 01:02:06 for 3725.4,
    // so the two values together rule out both.
    clock().digitsDecider(9.9999999);
    EXPECT_EQ(tips(), "00:00:10");
    clock().digitsDecider(3725.4);
    EXPECT_EQ(tips(), "01:02:05");
}

}  // namespace
}  // namespace vantiro::testing
