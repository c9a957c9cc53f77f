// A controller in the simulated living room (floor at y = -1.4, front wall
// at z = -4, a coffee table, a featureless ceiling), with the session's world
// frame equal to the room's: the device stands at the room's origin when
// the session starts. Helpers aim the device, tap the AR view with real
// touches and find what the cursors put in the scene.
#pragma once

#include "ControllerFixture.h"

#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/TouchSynthesizer.h"

#include <optional>
#include <string>

namespace vantiro::testing {

inline constexpr float kFloorY = -1.4f;
inline constexpr float kFrontWallZ = -4.0f;

class PointerFixture : public ControllerFixture {
protected:
    // Start-up, then time for tracking to become normal.
    void startTracking() {
        startUp();
        runFor(1.2);
    }

    // The device looks from `eye` at `target`; one frame brings the camera node along.
    void look(const Vector3& eye, const Vector3& target) {
        platform->simulation().setDevicePose(glm::inverse(glm::lookAt(eye, target, Vector3(0, 1, 0))));
        runFrames(1);
    }

    // Looks at the floor, the front wall or the featureless ceiling until the planes there are found.
    void lookAtFloor() {
        look({0.0f, 0.0f, 0.0f}, {0.0f, kFloorY, -1.2f});
        runFor(1.0);
    }
    void lookAtWall() {
        look({0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, kFrontWallZ});
        runFor(1.0);
    }
    void lookAtCeiling() {
        look({0.0f, 0.0f, 0.0f}, {0.0f, 1.2f, -0.3f});
        runFrames(1);
    }

    Matrix4 camera() const { return platform->cameraNode()->worldTransform(); }
    Vector2 screenPointOf(const Vector3& world) const { return platform->viewport().project(camera(), world); }
    Vector2 centre() const { return {platform->viewport().width * 0.5f, platform->viewport().height * 0.5f}; }

    // A real finger on the AR view.
    void tapAt(Vector2 point) {
        GestureRouter& router = platform->chrome().gestures();
        ASSERT_EQ(router.hitTestChrome(point), nullptr) << "the tap must land on the AR view";
        TouchSynthesizer synthesizer;
        playTouches(router, synthesizer.tap(point, platform->runLoop().now() + 0.05));
    }

    // Two real fingers about the centre over 2 s, ending `scale` times as far apart.
    void pinchAtCentre(float scale) {
        TouchSynthesizer synthesizer(100);
        playTouches(platform->chrome().gestures(),
                    synthesizer.pinch(centre(), scale, 2.0, platform->runLoop().now() + 0.05, 60.0f));
    }

    std::optional<Vector3> featurePointUnder(Vector2 point) const {
        const auto results = platform->session().hitTest(point, ARHitTestResultType::featurePoint);
        if (results.empty()) return std::nullopt;
        return translationOf(results.front().worldTransform);
    }

    // Cursors hanging in the scene, found by the buttons they carry.
    int cursorsInSceneGraph() const {
        int count = 0;
        for (const auto& child : platform->scene().rootNode()->childNodes()) {
            if (child->childNodeWithName("Top Button", false)) ++count;
        }
        return count;
    }
};

inline void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace vantiro::testing
