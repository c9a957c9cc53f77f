// Face tracking on the front camera, and devices without one.
#include <gtest/gtest.h>

#include "ARTestSupport.h"

namespace vantiro::testing {
namespace {

TEST(FaceTracking, FaceAnchorSitsInFrontOfTheScreenAndFollowsTheDevice) {
    SessionDriver driver{loadTestRoom("living-room")};
    EXPECT_TRUE(ARFaceTrackingConfiguration::isSupported(driver.session));
    // At the origin looking along -z the pose is the identity, so device and room axes agree and
    // the first checks can use room coordinates.
    driver.session.setDevicePose(poseLookingAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}));
    driver.start(ARFaceTrackingConfiguration{}, ARRunOptions::none);
    driver.step(0.1);
    EXPECT_EQ(driver.session.configurationKind(), ARConfigurationKind::faceTracking);
    // Face tracking is normal after a tenth of a second, without the initializing phase that world
    // tracking goes through.
    EXPECT_EQ(driver.session.trackingState(), ARTrackingState::normal());
    ASSERT_EQ(driver.observer.added.size(), 1u);
    const ARAnchorPtr face = driver.observer.added[0];
    EXPECT_EQ(face->kind(), ARAnchorKind::face);
    // Out of the screen: the device's +z, here the room's +z.
    EXPECT_NEAR(glm::distance(translationOf(face->transform()), Vector3(0.0f, 0.0f, SimulatedARSession::kFaceDistance)), 0.0f, 1e-5f);
    // The face looks back at the device.
    EXPECT_NEAR(glm::dot(Vector3(face->transform()[2]), Vector3(0.0f, 0.0f, -1.0f)), 1.0f, 1e-5f);
    EXPECT_TRUE(driver.observer.updated.empty()) << "a still device gives no updates";

    // The motion lasts 1.0 second and the driver steps 1.1, so the device is at rest when the
    // poses are compared.
    driver.session.moveDevice({0.5f, 0.0f, 0.0f}, glm::radians(90.0f), 0.0f, 1.0);
    driver.step(1.1);
    ASSERT_FALSE(driver.observer.updated.empty());
    const ARAnchorPtr latest = driver.session.anchors().back();
    // The same identifier means the anchor was moved along, not removed and added anew.
    EXPECT_EQ(latest->identifier(), face->identifier());
    const Matrix4 device = driver.session.devicePose();
    // After the turn the device's +z is no longer the room's, so the expected point is taken
    // through the device pose. The final 1 makes the matrix apply its translation too.
    const Vector3 expected = Vector3(device * Vector4(0.0f, 0.0f, SimulatedARSession::kFaceDistance, 1.0f));
    EXPECT_NEAR(glm::distance(translationOf(latest->transform()), expected), 0.0f, 1e-4f);

    // Back to world tracking: the face goes, tracking starts again.
    driver.session.run(worldTracking(), ARRunOptions::none);
    // No step comes between: run itself removes the face and resets tracking, even without reset
    // options.
    EXPECT_EQ(driver.observer.removed.size(), 1u);
    EXPECT_EQ(driver.session.trackingState(), ARTrackingState::limited(ARTrackingStateReason::initializing));
    EXPECT_TRUE(driver.session.anchors().empty());
}

TEST(FaceTracking, WithoutAFrontCameraItIsUnsupportedAndNotAvailable) {
    SessionDriver driver{loadTestRoom("living-room")};
    // World tracking runs for 1.5 seconds first, so the switch below happens in a session already
    // under way.
    driver.start();
    driver.step(1.5);
    driver.session.setHasFrontCamera(false);
    EXPECT_FALSE(ARFaceTrackingConfiguration::isSupported(driver.session));
    driver.session.run(ARFaceTrackingConfiguration{});
    driver.step(0.5);
    EXPECT_EQ(driver.session.trackingState(), ARTrackingState::notAvailable());
    EXPECT_EQ(driver.observer.states.back(), ARTrackingState::notAvailable());
    // Anchors from world tracking may still be there, so the test looks at each one's kind instead
    // of expecting an empty list.
    for (const auto& anchor : driver.session.anchors()) EXPECT_NE(anchor->kind(), ARAnchorKind::face);
}

}  // namespace
}  // namespace vantiro::testing
