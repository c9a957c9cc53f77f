// The flight tutorial: its tips on their timers, once per run and, once
// stored, never again.
#include "ControllerFixture.h"

#include "tutorials/FlightTutorial.h"

namespace vantiro::testing {
namespace {

// Advances the run loop past the tips' timers and reads the label, since vrTutStep1 itself shows
// only the first tip and the later steps arrive by timer. Reaching the end sets the session flag
// and the stored one.
class FlightTutorialTest : public ControllerFixture {
protected:
    std::optional<std::string> tips() const { return vc->tipsLabel->text(); }
};

TEST_F(FlightTutorialTest, TipsFollowEachOtherThenTheFlagIsStored) {
    startUp();
    FlightTutorial(*vc).vrTutStep1();
    EXPECT_EQ(tips(), "Swipe Up to Fly Forward!");
    EXPECT_FALSE(vc->tipsLabel->isHidden());
    // 3.05 s is just past the first tip's time, so the label is blank; 1.0 s later, at 4.05 s, the
    // second tip is up.
    runFor(3.05);
    EXPECT_EQ(tips(), "");
    runFor(1.0);
    EXPECT_EQ(tips(), "Swipe Down to Fly Back!");
    runFor(3.0);
    drain();
    EXPECT_TRUE(vc->tipsLabel->isHidden());
    EXPECT_TRUE(vc->tutorials.vrTutCompletedThisSession);
    EXPECT_TRUE(platform->defaults().boolForKey("vrTutComplete"));

    FlightTutorial(*vc).vrTutStep1();
    EXPECT_TRUE(vc->tipsLabel->isHidden()) << "once per run";
}

TEST_F(FlightTutorialTest, StartedTwiceItStillRunsOneChain) {
    startUp();
    FlightTutorial(*vc).vrTutStep1();
    runFor(2.0);
    FlightTutorial(*vc).vrTutStep1();
    // At 2.0 s the first step's timer is still waiting, so a second start that scheduled its own
    // would make the count 2.
    const auto counts = platform->runLoop().scheduledTimersByTarget();
    EXPECT_EQ(counts.count("vrTutStep2") ? counts.at("vrTutStep2") : 0, 1u);
}

}  // namespace
}  // namespace vantiro::testing
