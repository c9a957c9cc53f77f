// Tracking state over time: start-up, motion, darkness, featureless views
// and injected faults, reported to observers only when the state changes.
#include <gtest/gtest.h>

#include "ARTestSupport.h"

namespace vantiro::testing {
namespace {

// Whole states, reason included, so tracking that is limited for the wrong reason does not compare
// equal.
const ARTrackingState kInitializing = ARTrackingState::limited(ARTrackingStateReason::initializing);
const ARTrackingState kExcessiveMotion = ARTrackingState::limited(ARTrackingStateReason::excessiveMotion);
const ARTrackingState kInsufficientFeatures = ARTrackingState::limited(ARTrackingStateReason::insufficientFeatures);
const ARTrackingState kNormal = ARTrackingState::normal();

class TrackingStateTest : public ::testing::Test {
protected:
    // Steps past the start-up of about one second, then empties the observer's list, so a test
    // sees only the changes that it causes itself.
    void startAndSettle() {
        driver.start();
        driver.step(1.2);
        ASSERT_EQ(driver.session.trackingState(), kNormal);
        driver.observer.states.clear();
    }
    // Built anew for every test, since GoogleTest creates a fixture object per test; no pose,
    // light or fault carries over.
    SessionDriver driver{loadTestRoom("living-room")};
};

TEST_F(TrackingStateTest, NotAvailableUntilRunThenInitializingForAboutOneSecond) {
    EXPECT_EQ(driver.session.trackingState(), ARTrackingState::notAvailable());
    EXPECT_EQ(driver.session.configurationKind(), ARConfigurationKind::none);
    EXPECT_FALSE(driver.session.currentFrame().has_value());

    driver.start();
    EXPECT_EQ(driver.session.runCount(), 1);
    EXPECT_EQ(driver.session.configurationKind(), ARConfigurationKind::worldTracking);
    // The two steps bracket the end of start-up: still initializing at 0.95 s, normal at 1.05 s.
    driver.step(0.95);
    EXPECT_EQ(driver.session.trackingState(), kInitializing);
    driver.step(0.1);
    EXPECT_EQ(driver.session.trackingState(), kNormal);
    // Two more seconds without a change, during which the observer must hear nothing new.
    driver.step(2.0);
    // Reported once per change, not once per frame.
    EXPECT_EQ(driver.observer.states, (std::vector<ARTrackingState>{kInitializing, kNormal}));

    const auto frame = driver.session.currentFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_DOUBLE_EQ(frame->timestamp, driver.now);
    EXPECT_EQ(frame->trackingState, kNormal);
    // No image provider has been set in this test, so the frame comes without a picture.
    EXPECT_TRUE(frame->capturedImage.empty());
    EXPECT_FALSE(frame->rawFeaturePoints.empty());
}

TEST_F(TrackingStateTest, ResetRunInitializesAgainAndMovesTheOriginToTheDevice) {
    startAndSettle();
    // Looks 1.6 down over 2.5 ahead, which makes the forward vector's y about -0.54. That tilt
    // must survive the reset, while the position must become the origin.
    const Matrix4 elsewhere = poseLookingAt({1.0f, 0.2f, -0.5f}, {1.0f, -1.4f, -3.0f});
    driver.session.setDevicePose(elsewhere);
    driver.step(0.1);
    driver.session.run(worldTracking(), kResetAll);
    // The state changes within run() itself, before any step.
    EXPECT_EQ(driver.session.trackingState(), kInitializing);
    driver.step(1.1);
    EXPECT_EQ(driver.session.trackingState(), kNormal);
    // The new origin is the device's position and heading, still upright.
    const Matrix4 camera = driver.session.currentFrame()->cameraTransform;
    // The camera is measured from the new world origin, so a device that has not moved since the
    // reset sits at zero.
    EXPECT_NEAR(glm::length(translationOf(camera)), 0.0f, 1e-4f);
    // glm stores columns first, so [1][1] is the y part of the origin's up axis. A value of 1
    // means that none of the device's tilt went into the origin.
    EXPECT_NEAR(driver.session.worldOrigin()[1][1], 1.0f, 1e-5f);
    EXPECT_NEAR(forwardOf(camera).x, 0.0f, 1e-4f);
    EXPECT_LT(forwardOf(camera).y, -0.1f);  // the device still looks down
}

TEST_F(TrackingStateTest, RunWithoutOptionsKeepsTracking) {
    startAndSettle();
    driver.session.run(worldTracking(), ARRunOptions::none);
    driver.step(0.1);
    // The run is counted although it changes no state; the observer's list, emptied while
    // settling, stays empty.
    EXPECT_EQ(driver.session.runCount(), 2);
    EXPECT_TRUE(driver.observer.states.empty());
}

// Yaw and pitch are in radians, and seconds of 0 makes the whole move at once.
struct MotionCase {
    const char* name;
    Vector3 delta;
    float yaw;
    float pitch;
    double seconds;
    bool excessive;
};

TEST_F(TrackingStateTest, FastMotionIsExcessiveUntilCalmAndSlowMotionIsNot) {
    // The calm cases reach 1 m/s and 90 degrees per second, the excessive ones start at 5 m/s and
    // 240 degrees per second. The exact limits between these are not pinned here.
    const MotionCase cases[] = {
        {"walk 1 m in 1 s", {0.0f, 0.0f, -1.0f}, 0.0f, 0.0f, 1.0, false},
        {"turn 90 deg in 1 s", Vector3(0.0f), glm::radians(90.0f), 0.0f, 1.0, false},
        {"jerk 1 m in 0.2 s", {1.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.2, true},
        {"whip 120 deg in 0.5 s", Vector3(0.0f), glm::radians(120.0f), 0.0f, 0.5, true},
        {"tilt 60 deg in 0.1 s", Vector3(0.0f), 0.0f, glm::radians(-60.0f), 0.1, true},
        {"instant jump", {0.0f, 0.0f, 0.5f}, 0.0f, 0.0f, 0.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved the device, so each one starts again from the same pose.
        driver.session.setDevicePose(poseOverTable());
        startAndSettle();
        driver.session.moveDevice(c.delta, c.yaw, c.pitch, c.seconds);
        bool sawExcessive = false;
        // The callback notes excessive motion at any moment of the step, not just at its end. The
        // extra 1/60 s gives the instant jump, whose duration is 0, a frame in which to be
        // noticed.
        driver.step(c.seconds + 1.0 / 60.0, [&] { sawExcessive |= driver.session.trackingState() == kExcessiveMotion; });
        EXPECT_EQ(sawExcessive, c.excessive);
        if (c.excessive) {
            // After excessive motion, tracking must still be limited 0.4 s later and normal again
            // after 0.2 s more.
            driver.step(0.4);
            EXPECT_EQ(driver.session.trackingState(), kExcessiveMotion) << "not calm for long enough yet";
            driver.step(0.2);
        }
        EXPECT_EQ(driver.session.trackingState(), kNormal);
        // Guards the calm cases, which would also pass if moveDevice() did nothing.
        EXPECT_FALSE(driver.session.devicePose() == poseOverTable()) << "the motion moved the device";
    }
}

TEST_F(TrackingStateTest, SetUpPoseNeverCountsAsMotion) {
    startAndSettle();
    // Places the device anew on each callback, starting with a jump from its settled pose.
    // moveDevice() with zero seconds counts such a jump as excessive, setDevicePose() must not.
    driver.step(0.5, [&] {
        driver.session.setDevicePose(poseLookingAt({-1.5f + static_cast<float>(driver.now), 0, 0}, {0, -1.4f, -3.0f}));
    });
    EXPECT_TRUE(driver.observer.states.empty());
}

TEST_F(TrackingStateTest, DarknessForAboutOneSecondIsInsufficientFeatures) {
    startAndSettle();
    driver.session.setLightLevel(0.05f);
    // Darkness is tolerated at 0.9 s and reported by 1.1 s, so a brief loss of light does not
    // change the state.
    driver.step(0.9);
    EXPECT_EQ(driver.session.trackingState(), kNormal);
    driver.step(0.2);
    EXPECT_EQ(driver.session.trackingState(), kInsufficientFeatures);
    EXPECT_TRUE(driver.session.currentFrame()->rawFeaturePoints.empty());
    driver.session.setLightLevel(0.8f);
    // Recovery needs a single frame, without the delay that applied on the way in.
    driver.step(1.0 / 60.0);
    EXPECT_EQ(driver.session.trackingState(), kNormal);
}

TEST_F(TrackingStateTest, LookingAtThePlainWallIsInsufficientFeatures) {
    startAndSettle();
    // One metre from the white right wall, looking straight at it: nothing else in view.
    driver.session.setDevicePose(poseLookingAt({1.5f, 0.0f, -1.5f}, {2.5f, 0.0f, -1.5f}));
    // The same 0.9 s and 1.1 s bounds as in the dark, though here the light is good and only the
    // features are missing.
    driver.step(0.9);
    EXPECT_EQ(driver.session.trackingState(), kNormal);
    driver.step(0.2);
    EXPECT_EQ(driver.session.trackingState(), kInsufficientFeatures);
    // The textured front wall brings tracking back.
    driver.session.setDevicePose(poseLookingAt({1.5f, 0.0f, -1.5f}, {1.5f, 0.0f, -4.0f}));
    driver.step(1.0 / 60.0);
    EXPECT_EQ(driver.session.trackingState(), kNormal);
}

// Covers both forms of a fault: a positive duration ends by itself, while 0 holds until a fault
// with reason none clears it.
TEST_F(TrackingStateTest, InjectedFaultLastsItsTimeOrUntilCleared) {
    startAndSettle();
    driver.session.injectFault(ARTrackingStateReason::relocalizing, 2.0);
    // 1.9 s and then 2.1 s in all, on either side of the 2.0 s asked for.
    driver.step(1.9);
    EXPECT_EQ(driver.session.trackingState(), ARTrackingState::limited(ARTrackingStateReason::relocalizing));
    driver.step(0.2);
    EXPECT_EQ(driver.session.trackingState(), kNormal);

    driver.session.injectFault(ARTrackingStateReason::excessiveMotion, 0.0);
    // Far longer than the timed fault, to show that a duration of 0 is not taken as already over.
    driver.step(10.0);
    EXPECT_EQ(driver.session.trackingState(), kExcessiveMotion);
    driver.session.injectFault(ARTrackingStateReason::none, 0.0);
    driver.step(1.0 / 60.0);
    EXPECT_EQ(driver.session.trackingState(), kNormal);
    // Two faults give exactly four changes, each one followed by a return to normal.
    EXPECT_EQ(driver.observer.states,
              (std::vector<ARTrackingState>{ARTrackingState::limited(ARTrackingStateReason::relocalizing), kNormal,
                                            kExcessiveMotion, kNormal}));
}

TEST_F(TrackingStateTest, CapturedImageComesFromTheHook) {
    startAndSettle();
    // Width and height differ, so swapping them would show. The frame is read without another step
    // after the provider is set.
    driver.session.setCapturedImageProvider([] { return Image(4, 2); });
    const auto frame = driver.session.currentFrame();
    EXPECT_EQ(frame->capturedImage.width, 4);
    EXPECT_EQ(frame->capturedImage.height, 2);
}

TEST_F(TrackingStateTest, TrackingStateNamesForTheStateDump) {
    EXPECT_EQ(toString(kNormal), "normal");
    EXPECT_EQ(toString(ARTrackingState::notAvailable()), "notAvailable");
    // A limited state carries its reason in brackets; the other two are bare words.
    EXPECT_EQ(toString(kExcessiveMotion), "limited(excessiveMotion)");
}

}  // namespace
}  // namespace vantiro::testing
