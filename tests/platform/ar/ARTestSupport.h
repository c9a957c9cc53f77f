// Shared by the AR tests: rooms from the content roots (the generated props'
// models, then the source content folder), a recording
// observer, device poses and a driver that steps a session at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ar/SimulatedARSession.h"

namespace vantiro::testing {

inline Room loadTestRoom(const std::string& name) {
    std::string error;
    auto room = roomNamed(ContentLocator::fromEnvironment(), name, &error);
    if (!room) ADD_FAILURE() << "room " << name << ": " << error;
    return room.value_or(Room{});
}

// A device pose in the room whose camera (local -z) looks from `eye` at `target`.
inline Matrix4 poseLookingAt(const Vector3& eye, const Vector3& target) {
    return glm::inverse(glm::lookAt(eye, target, Vector3(0, 1, 0)));
}

struct RecordingObserver : ARSessionObserver {
    std::vector<ARTrackingState> states;
    std::vector<ARAnchorPtr> added, updated, removed;

    void cameraDidChangeTrackingState(const ARTrackingState& state) override { states.push_back(state); }
    void didAddAnchor(const ARAnchorPtr& anchor) override { added.push_back(anchor); }
    void didUpdateAnchor(const ARAnchorPtr& anchor) override { updated.push_back(anchor); }
    void didRemoveAnchor(const ARAnchorPtr& anchor) override { removed.push_back(anchor); }
};

inline ARWorldTrackingConfiguration worldTracking(ARPlaneDetection detection = ARPlaneDetection::horizontal |
                                                                              ARPlaneDetection::vertical) {
    ARWorldTrackingConfiguration configuration;
    configuration.planeDetection = detection;
    return configuration;
}

inline constexpr ARRunOptions kResetAll = ARRunOptions::resetTracking | ARRunOptions::removeExistingAnchors;

class SessionDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit SessionDriver(Room room) : session(std::move(room)) { session.addObserver(&observer); }
    SessionDriver(const SessionDriver&) = delete;
    SessionDriver& operator=(const SessionDriver&) = delete;

    // Advances the clock frame by frame; `each` (if given) runs after every update.
    template <typename Each>
    void step(double seconds, Each each) {
        const double until = now + seconds - 1e-9;
        while (now < until) {
            now += kFrame;
            session.update(now);
            each();
        }
    }
    void step(double seconds) {
        step(seconds, [] {});
    }

    // Steps until `done()` holds or `limit` seconds pass; false on timeout.
    template <typename Done>
    bool stepUntil(Done done, double limit) {
        const double until = now + limit;
        while (!done()) {
            if (now >= until) return false;
            now += kFrame;
            session.update(now);
        }
        return true;
    }

    void start(const ARConfiguration& configuration = worldTracking(), ARRunOptions options = kResetAll) {
        session.run(configuration, options);
        session.update(now);
    }

    std::vector<std::shared_ptr<const ARPlaneAnchor>> planes() const {
        std::vector<std::shared_ptr<const ARPlaneAnchor>> out;
        for (const auto& anchor : session.anchors()) {
            if (auto plane = std::dynamic_pointer_cast<const ARPlaneAnchor>(anchor)) out.push_back(plane);
        }
        return out;
    }

    SimulatedARSession session;
    RecordingObserver observer;
    double now = 0.0;
};

// The living room's surfaces, in room coordinates.
inline constexpr float kFloorY = -1.4f;
inline constexpr float kTableY = -1.0f;
// A pose that sees the floor and the coffee table steeply from above, and no wall.
inline Matrix4 poseOverTable() { return poseLookingAt({0.0f, 0.0f, -1.2f}, {0.0f, -1.0f, -1.7f}); }

}  // namespace vantiro::testing
