// The tracking-state report: its texts, the refresh timers that put the
// mode's own text back, and the cases where it stays silent.
#include "ControllerFixture.h"

namespace vantiro::testing {
namespace {

// Starts every test in the bookbag, so "Bookbag" is the text a refresh is expected to put back.
// Tests drive time with runFor, and the delays below are positions on that clock, not waits of the
// machine.
class TrackingStateTest : public ControllerFixture {
protected:
    // The label refreshes waiting to fire (the brain cycle's timer runs beside them).
    std::size_t labelRefreshes() const {
        // The run loop reports its waiting timers as counts keyed by target name. A target with
        // nothing scheduled may have no key, and that reads as zero, so a test can compare the
        // result directly with 0u.
        const auto timers = platform->runLoop().scheduledTimersByTarget();
        const auto found = timers.find("refreshLabel");
        return found == timers.end() ? 0u : found->second;
    }

    // The wait comes before the launch so that reports from the session's own start do not mix
    // with the reports a test sends. The bookbag is launched last, which leaves its text on the
    // label.
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        runFor(1.5);  // past the session's initializing phase
        vc->launchBookbag();
    }
};

struct TrackingCase {
    const char* name;
    ARTrackingState state;
    std::optional<std::string> text;  // nullopt: the label is not touched
    // Seconds from the report to the refresh. The value also chooses the branch in the test: above
    // zero the label is sampled on both sides of the due time, at zero it is watched for a change
    // that must not come.
    double refreshAfter;              // 0: no refresh follows
};

TEST_F(TrackingStateTest, EachStateShowsItsTextAndRefreshesOnTime) {
    const TrackingCase cases[] = {
        {"notAvailable", ARTrackingState::notAvailable(), "Resetting...", 0.0},
        {"normal", ARTrackingState::normal(), std::nullopt, 0.0},
        {"initializing", ARTrackingState::limited(ARTrackingStateReason::initializing), "", 0.0},
        {"excessiveMotion", ARTrackingState::limited(ARTrackingStateReason::excessiveMotion), "Slow down!", 3.0},
        {"insufficientFeatures", ARTrackingState::limited(ARTrackingStateReason::insufficientFeatures),
         "Poor lighting!", 3.0},
        {"relocalizing", ARTrackingState::limited(ARTrackingStateReason::relocalizing), "Relocalizing..", 2.0},
        {"limited without a reason", ARTrackingState::limited(ARTrackingStateReason::none), std::nullopt, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A neutral text is written before each report. It shows whether the report touched the
        // label at all, and keeps the result of one case from passing for the result of the next.
        vc->statusLabel->setText("before");
        vc->cameraDidChangeTrackingState(c.state);
        // The condition asks whether a text is present, not what it contains. With nullopt the
        // expected label is the "before" written above.
        EXPECT_EQ(status(), c.text ? c.text : std::optional<std::string>("before"));
        if (c.refreshAfter > 0.0) {
            // Samples 0.1 s before the refresh is due and 0.05 s after it. For a delay of 3.0 the
            // checks fall at 2.9 s and 3.05 s, so a refresh that comes early or late by more than
            // that fails.
            runFor(c.refreshAfter - 0.1);
            EXPECT_EQ(status(), c.text);
            runFor(0.15);
            EXPECT_EQ(status(), "Bookbag");
        } else {
            // Waits longer than the longest delay in the table, 3.0 s, so a refresh scheduled by
            // mistake would have fired and replaced the text by now.
            runFor(3.5);
            EXPECT_EQ(status(), c.text ? c.text : std::optional<std::string>("before"));
        }
    }
}

TEST_F(TrackingStateTest, OverlappingReportsEachRefreshOnce) {
    vc->cameraDidChangeTrackingState(ARTrackingState::limited(ARTrackingStateReason::excessiveMotion));
    runFor(1.0);
    vc->cameraDidChangeTrackingState(ARTrackingState::limited(ARTrackingStateReason::relocalizing));
    EXPECT_EQ(status(), "Relocalizing..");
    // Two waiting timers show that the second report adds its refresh beside the first one and
    // does not cancel or replace it.
    EXPECT_EQ(labelRefreshes(), 2u);

    // The second report's timer is due 2 s after it, at 3 s: the same moment as the first's.
    runFor(1.9);
    // The clock stands at 1.0 + 1.9 = 2.9 s after the first report, just before both refreshes.
    // The next step takes it to 3.1 s, past both.
    EXPECT_EQ(status(), "Relocalizing..");
    runFor(0.2);
    EXPECT_EQ(status(), "Bookbag");
    // Both timers are used up. A repeating timer, or one left behind, would still be counted here.
    EXPECT_EQ(labelRefreshes(), 0u);
}

TEST_F(TrackingStateTest, StaggeredReportsRefreshAtTheirOwnTimes) {
    vc->cameraDidChangeTrackingState(ARTrackingState::limited(ARTrackingStateReason::excessiveMotion));
    // The second report comes at 0.5 s, so its 2 s refresh is due at 2.5 s, while the first
    // report's 3 s refresh stays due at 3.0 s. The shorter delay overtakes the longer one.
    runFor(0.5);
    vc->cameraDidChangeTrackingState(ARTrackingState::limited(ARTrackingStateReason::relocalizing));
    runFor(2.1);  // the relocalizing refresh (2.5 s) has come, the first (3.0 s) not yet
    EXPECT_EQ(status(), "Bookbag");
    // The label already reads "Bookbag", so a second refresh would leave no trace. The marker
    // makes it visible: at 2.6 + 0.5 = 3.1 s only another refresh can have removed it.
    vc->statusLabel->setText("marker");
    runFor(0.5);
    EXPECT_EQ(status(), "Bookbag");  // the first report's own refresh
}

TEST_F(TrackingStateTest, WebModeAndSilencedStatusNeverChangeTheLabel) {
    // The two states that leave the label alone in the bookbag too, normal and limited without a
    // reason, are left out, since they would prove nothing here.
    const ARTrackingState states[] = {
        ARTrackingState::notAvailable(),
        ARTrackingState::limited(ARTrackingStateReason::initializing),
        ARTrackingState::limited(ARTrackingStateReason::excessiveMotion),
        ARTrackingState::limited(ARTrackingStateReason::insufficientFeatures),
        ARTrackingState::limited(ARTrackingStateReason::relocalizing),
    };
    // Web has to go first. The second pass turns the status display off and nothing turns it on
    // again, so in the other order the Web pass would be silent for the wrong reason.
    for (bool web : {true, false}) {
        SCOPED_TRACE(web ? "Web" : "status display off");
        if (web) {
            vc->launch(microapps::Web);
        } else {
            vc->launchBookbag();
            vc->displayCameraTrackingStatus = false;
        }
        vc->statusLabel->setText("kept");
        for (const auto& state : states) vc->cameraDidChangeTrackingState(state);
        EXPECT_EQ(status(), "kept");
        // The clock has not moved since the reports, so the label check alone could miss a later
        // change. With no refresh waiting, none is due to come.
        EXPECT_EQ(labelRefreshes(), 0u);
    }
}

TEST_F(TrackingStateTest, TheSessionsOwnReportsReachTheLabel) {
    // Here the report is not called by hand: the simulated session raises it while a frame runs,
    // which tests the connection from the session to the controller.
    platform->simulation().injectFault(ARTrackingStateReason::excessiveMotion, 1.0);
    runFrames(1);
    EXPECT_EQ(status(), "Slow down!");
    runFor(3.1);
    EXPECT_EQ(status(), "Bookbag");
}

TEST_F(TrackingStateTest, ReRunsUseAFreshConfigurationInAVirtualWorld) {
    // Start-up has already run the session, so the test counts from this baseline and not from
    // zero.
    const int runsBefore = platform->session().runCount();
    // Gives the stored configuration a recognisable value, so that the last check can tell whether
    // the re-run in vrMode overwrote it.
    vc->configuration.planeDetection = ARPlaneDetection::horizontal;
    vc->rerunSession(ARRunOptions::none);
    EXPECT_EQ(platform->session().runCount(), runsBefore + 1);
    EXPECT_EQ(platform->session().configurationKind(), ARConfigurationKind::worldTracking);

    vc->vr.vrMode = true;
    vc->rerunSession(ARRunOptions::resetTracking | ARRunOptions::removeExistingAnchors);
    EXPECT_EQ(platform->session().runCount(), runsBefore + 2);
    // The stored configuration is not what a virtual world re-runs with.
    EXPECT_EQ(vc->configuration.planeDetection, ARPlaneDetection::horizontal);
}

}  // namespace
}  // namespace vantiro::testing
