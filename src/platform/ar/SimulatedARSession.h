// An AR session without a camera: a tracker simulated over a room described
// as data, driven by a device pose the front end sets or moves, and by
// update(now) once per frame. Deterministic: the same calls give the same
// results.
//
// Behaviour a caller can rely on (each number is a constant below):
// - A run that starts tracking (the first, one with resetTracking, one with
//   a world map, one after a pause or after face tracking) reports
//   limited(initializing) for kInitializingSeconds, then normal. With
//   resetTracking the world origin moves to the device (its position and
//   heading; y stays up).
// - A surface is in view when RoomView's sample rays reach it within
//   kViewRange. A detectable surface in view for PlaneTracker's discovery
//   time while tracking is normal becomes a plane anchor (if its alignment
//   is in planeDetection); its extent grows with what is seen of it.
// - A motion faster than kMotionLimits reports limited(excessiveMotion) while
//   it lasts and for kCalmSeconds after; setDevicePose never does.
// - A light level below kDarkLightLevel, or fewer than kMinimumFeaturesInView
//   feature points in view, for kFeaturelessSeconds reports
//   limited(insufficientFeatures).
// - A run with an initial world map reports limited(relocalizing) after
//   initializing, until a plane of the map has been in view for
//   kRelocalizationSeconds in the map's room; then the map's world origin and
//   anchors come back (didAddAnchor for each).
// - Face tracking puts a face anchor kFaceDistance in front of the front
//   camera, which looks out of the screen along the device's +z; without a
//   front camera it reports notAvailable.
// - injectFault reports a limited reason for a while, as if it were real.
// Priority when several apply: fault, initializing, relocalizing, excessive
// motion, insufficient features.
//
// Observers may read from the session inside a callback but must not run,
// pause or update it there.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ar/ARSession.h"
#include "platform/ar/DeviceMotion.h"
#include "platform/ar/PlaneTracker.h"
#include "platform/ar/Room.h"
#include "platform/ar/RoomView.h"
#include "platform/foundation/Viewport.h"

namespace vantiro {

class SimulatedARSession final : public ARSession {
public:
    static constexpr double kInitializingSeconds = 1.0;
    static constexpr double kRelocalizationSeconds = 0.5;
    static constexpr double kFeaturelessSeconds = 1.0;
    static constexpr double kCalmSeconds = 0.5;
    static constexpr MotionLimits kMotionLimits{2.0f, glm::radians(180.0f)};
    static constexpr float kDarkLightLevel = 0.2f;
    static constexpr std::size_t kMinimumFeaturesInView = 10;
    static constexpr float kViewRange = 6.0f;
    static constexpr float kFaceDistance = 0.35f;
    // A feature-point hit is a visible point within this angle of the ray.
    static constexpr float kFeaturePointHitAngle = glm::radians(5.0f);
    // A world map needs this many feature points seen and one plane: more
    // than one still view of a room gives, so the user has to look around.
    static constexpr std::size_t kWorldMapMinimumFeaturePoints = 300;

    explicit SimulatedARSession(Room room, Viewport viewport = {});

    // ARSession
    void run(const ARConfiguration& configuration, ARRunOptions options = ARRunOptions::none) override;
    void pause() override;
    void update(double now) override;
    std::optional<ARFrame> currentFrame() const override;
    ARTrackingState trackingState() const override { return state_; }
    std::vector<ARAnchorPtr> anchors() const override { return anchors_; }
    std::vector<ARHitTestResult> hitTest(Vector2 screenPoint, ARHitTestResultType types) const override;
    WorldMapResult getCurrentWorldMap() const override;
    ARAnchorPtr addAnchor(std::string name, const Matrix4& transform) override;
    void removeAnchor(const std::string& identifier) override;
    bool supportsFaceTracking() const override { return hasFrontCamera_; }
    int runCount() const override { return runCount_; }
    ARConfigurationKind configurationKind() const override { return kind_; }
    void setCapturedImageProvider(std::function<Image()> provider) override { imageProvider_ = std::move(provider); }
    void addObserver(ARSessionObserver* observer) override;
    void removeObserver(ARSessionObserver* observer) override;

    // The simulated world. Replacing the room takes its light level and
    // restarts tracking as a reset run would (anchors stay, no longer tracked).
    void setRoom(Room room);
    const Room& room() const { return room_; }
    const std::vector<FeaturePoint>& roomFeaturePoints() const { return featurePoints_; }
    const Viewport& viewport() const { return viewport_; }

    // The device, in room coordinates. See DeviceMotion for the motion rules.
    void setDevicePose(const Matrix4& poseInRoom) { device_.setPose(poseInRoom); }
    void moveDevice(const Vector3& deltaPosition, float deltaYaw, float deltaPitch, double seconds) {
        device_.move(deltaPosition, deltaYaw, deltaPitch, seconds);
    }
    Matrix4 devicePose() const { return device_.pose(); }
    // True while asked-for motions are still being applied.
    bool isDeviceMoving() const { return device_.isMoving(); }
    // Where the session's world origin stands in the room: room = origin * world.
    const Matrix4& worldOrigin() const { return worldOrigin_; }

    // Starts as the room's light level; 0 dark .. 1 bright.
    void setLightLevel(float level);
    float lightLevel() const { return lightLevel_; }
    void setHasFrontCamera(bool hasFrontCamera) { hasFrontCamera_ = hasFrontCamera; }

    // Reports limited(reason) for `seconds` from the last update (<= 0 or
    // infinite: until cleared); `none` clears.
    void injectFault(ARTrackingStateReason reason, double seconds);

    std::size_t seenFeaturePointCount() const { return seenCount_; }

private:
    void startTracking(bool resetWorld);
    void updateWorldTracking(double now, double seconds);
    void updateFaceTracking();
    bool mappedPlaneInView() const;
    void restoreFromMap();
    ARTrackingState decideState(double now, bool initializing, bool relocalizing) const;
    void publishState(const ARTrackingState& state);
    void addAnchor(const ARAnchorPtr& anchor);
    void replaceAnchor(const ARAnchorPtr& anchor);
    Matrix4 cameraTransform() const;
    template <typename Call>
    void notify(Call call);

    Room room_;
    Viewport viewport_;
    std::vector<FeaturePoint> featurePoints_;
    std::vector<bool> seen_;
    std::size_t seenCount_ = 0;
    RoomView view_;
    PlaneTracker planes_;
    DeviceMotion device_{kMotionLimits};
    AnchorIdentifiers identifiers_;
    std::vector<ARAnchorPtr> anchors_;
    std::vector<ARSessionObserver*> observers_;
    std::function<Image()> imageProvider_;

    ARConfigurationKind kind_ = ARConfigurationKind::none;
    ARPlaneDetection planeDetection_ = ARPlaneDetection::none;
    bool running_ = false;
    bool everTrackedWorld_ = false;
    int runCount_ = 0;
    Matrix4 worldOrigin_{1.0f};
    ARTrackingState state_ = ARTrackingState::notAvailable();

    bool startPending_ = false;              // tracking (re)starts at the next update
    std::optional<double> trackingStart_;
    std::optional<double> lastFeaturesTime_;
    std::shared_ptr<const ARWorldMap> relocalizeTo_;
    double relocalizationSeconds_ = 0.0;

    float lightLevel_ = 1.0f;
    bool hasFrontCamera_ = true;
    ARTrackingStateReason fault_ = ARTrackingStateReason::none;
    std::optional<double> faultUntil_;

    std::optional<double> lastUpdate_;
    std::optional<double> lastTrackedUpdate_;  // the last update while running
    std::optional<double> frameTime_;          // the current frame's timestamp
    std::string faceIdentifier_;
};

}  // namespace vantiro
