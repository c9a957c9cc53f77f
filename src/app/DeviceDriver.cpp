/*
 * Carries out device commands on the simulated session and the recording services, and keeps the
 * settings that must outlast a platform. The setters store a value and pass it on at once; battery
 * and torch are stored even when their service is absent. Around a restart, `remember` has to read
 * the pose from the old platform before `applyTo` replays everything on the new one. Motion goes
 * two ways: `move` and `turn` queue it in the session, while `step` works out the next pose
 * itself.
 */
#include "DeviceDriver.h"

#include "JsonRounding.h"

#include <cmath>

#include "platform/services/RecordingBatteryMonitor.h"
#include "platform/services/RecordingTorch.h"

namespace vantiro {
namespace {

// Well below the tracker's dark limit, as a room with the lights off.
constexpr float kDarkRoomLight = 0.05f;

// Sets all four properties each time, so nothing of an earlier setting lingers: going from broken
// to on clears both failures. A broken torch is still present but off, with locking and turning on
// failing, whereas `none` reports no torch at all.
void applyTorch(RecordingTorch& torch, script::TorchSetting setting) {
    const std::string broken = "The torch is not available right now.";
    torch.setHasTorch(setting != script::TorchSetting::none);
    torch.setMode(setting == script::TorchSetting::on ? TorchMode::on : TorchMode::off);
    const bool isBroken = setting == script::TorchSetting::broken;
    torch.setLockFailure(isBroken ? std::optional<std::string>(broken) : std::nullopt);
    torch.setTurnOnFailure(isBroken ? std::optional<std::string>(broken) : std::nullopt);
}

}  // namespace

// The rightmost factor acts first: roll, then pitch, then yaw, and the position last, so the
// angles never shift where the device stands. With yaw 90 and the rest 0, the device's -z axis
// ends up along the room's -x.
Matrix4 devicePoseMatrix(const script::DevicePose& pose) {
    const Matrix4 rotation = glm::rotate(Matrix4(1.0f), glm::radians(pose.yaw), Vector3(0, 1, 0)) *
                             glm::rotate(Matrix4(1.0f), glm::radians(pose.pitch), Vector3(1, 0, 0)) *
                             glm::rotate(Matrix4(1.0f), glm::radians(pose.roll), Vector3(0, 0, 1));
    return glm::translate(Matrix4(1.0f), Vector3(pose.x, pose.y, pose.z)) * rotation;
}

void DeviceDriver::setPose(Platform& platform, const script::DevicePose& pose) {
    platform.simulation().setDevicePose(devicePoseMatrix(pose));
}

void DeviceDriver::move(Platform& platform, const script::DeviceMove& move) {
    platform.simulation().moveDevice(Vector3(move.dx, move.dy, move.dz), 0.0f, 0.0f, move.seconds);
}

void DeviceDriver::turn(Platform& platform, const script::DeviceTurn& turn) {
    platform.simulation().moveDevice(Vector3(0.0f), glm::radians(turn.yaw), glm::radians(turn.pitch), turn.seconds);
}

void DeviceDriver::step(Platform& platform, const script::DeviceStep& step) {
    // Placed directly rather than queued as a motion: a one-frame motion's
    // end can land an ulp past the frame's time and never finish. The
    // tracker's reaction to a fast motion is kept by reporting it as one.
    SimulatedARSession& session = platform.simulation();
    const Matrix4 pose = session.devicePose();
    const Vector3 delta(step.dx, step.dy, step.dz);
    const float yaw = glm::radians(step.yaw);
    const float pitch = glm::radians(step.pitch);
    // Yaw about the room's up axis, pitch about the device's own x axis.
    const Quaternion turned = glm::normalize(glm::angleAxis(yaw, Vector3(0, 1, 0)) *
                                             glm::normalize(glm::quat_cast(Matrix3(pose))) *
                                             glm::angleAxis(pitch, Vector3(1, 0, 0)));
    // The cast gives a rotation with no translation, so the fourth column is filled in by hand.
    // The delta is added in room axes: dx moves along the room's x whichever way the device faces.
    Matrix4 next = glm::mat4_cast(turned);
    next[3] = Vector4(translationOf(pose) + delta, 1.0f);
    session.setDevicePose(next);

    const double frame = RunLoop::defaultFrameInterval;
    const auto limits = SimulatedARSession::kMotionLimits;
    // One frame's change divided by the frame's time gives the speed. Yaw and pitch are joined
    // into one turn, so 3 degrees of yaw with 4 of pitch count as 5.
    if (glm::length(delta) / frame > limits.maxSpeed || std::hypot(yaw, pitch) / frame > limits.maxTurnRate) {
        // The fault lasts kCalmSeconds longer than the frame, so tracking does not recover the
        // moment the step ends.
        session.injectFault(ARTrackingStateReason::excessiveMotion, frame + SimulatedARSession::kCalmSeconds);
    }
}

void DeviceDriver::setBattery(RecordingDevices& devices, float level) {
    battery_ = level;
    if (devices.battery) devices.battery->setLevel(level);
}

void DeviceDriver::setTorch(RecordingDevices& devices, script::TorchSetting setting) {
    torch_ = setting;
    if (devices.torch) applyTorch(*devices.torch, setting);
}

void DeviceDriver::setFrontCamera(Platform& platform, bool present) {
    frontCamera_ = present;
    platform.simulation().setHasFrontCamera(present);
}

void DeviceDriver::setLightLevel(Platform& platform, float level) {
    lightLevel_ = level;
    // The latest light command wins: a level clears the dark flag here, and `setLight` clears the
    // level.
    dark_ = false;
    platform.simulation().setLightLevel(level);
}

void DeviceDriver::setLight(Platform& platform, bool dark) {
    dark_ = dark;
    lightLevel_.reset();
    // Lights on means the room's own level, not a fixed brightness.
    platform.simulation().setLightLevel(dark ? kDarkRoomLight : platform.simulation().room().lightLevel);
}

void DeviceDriver::injectFault(Platform& platform, const script::DeviceFault& fault) {
    ARTrackingStateReason reason = ARTrackingStateReason::none;
    switch (fault.fault) {
        case script::Fault::none: reason = ARTrackingStateReason::none; break;
        case script::Fault::excessiveMotion: reason = ARTrackingStateReason::excessiveMotion; break;
        case script::Fault::insufficientFeatures: reason = ARTrackingStateReason::insufficientFeatures; break;
        case script::Fault::relocalizing: reason = ARTrackingStateReason::relocalizing; break;
    }
    platform.simulation().injectFault(reason, fault.seconds);
}

// Read from the session, since queued motions and steps change the pose without passing through a
// stored copy here.
void DeviceDriver::remember(Platform& platform) { pose_ = platform.simulation().devicePose(); }

void DeviceDriver::applyTo(Platform& platform, RecordingDevices& devices) const {
    if (pose_) platform.simulation().setDevicePose(*pose_);
    if (battery_ && devices.battery) devices.battery->setLevel(*battery_);
    // A torch left lit goes out when the app quits.
    if (devices.torch) {
        // Only `on` is changed; none, broken and off carry over as they are. `torch_` itself stays
        // `on`, which is why `state` asks the live torch.
        applyTorch(*devices.torch, torch_ == script::TorchSetting::on ? script::TorchSetting::off : torch_);
    }
    platform.setDeviceOrientation(orientation_);
    platform.simulation().setHasFrontCamera(frontCamera_);
    // With neither a level nor darkness stored, the new platform keeps the light it started with.
    if (lightLevel_) {
        platform.simulation().setLightLevel(*lightLevel_);
    } else if (dark_) {
        platform.simulation().setLightLevel(kDarkRoomLight);
    }
}

nlohmann::json DeviceDriver::state(Platform& platform, const RecordingDevices& devices) const {
    std::string torch = script::torchSettingName(torch_);
    // The app can switch the torch itself, so the script's last setting may be stale: set to on
    // and then turned off by the app, it reads "off". None and broken are reported from the
    // setting, as the mode would show both as off.
    if (devices.torch && torch_ != script::TorchSetting::none && torch_ != script::TorchSetting::broken) {
        torch = devices.torch->torchMode() == TorchMode::off ? "off" : "on";
    }
    return {
        {"orientation", std::string(deviceOrientationName(platform.deviceOrientation()))},
        {"battery", rounded(battery_.value_or(1.0f))},
        {"torch", torch},
        {"frontCamera", frontCamera_},
        {"light", rounded(platform.simulation().lightLevel())},
        {"position", roundedVector(translationOf(platform.simulation().devicePose()))},
        {"forward", roundedVector(forwardOf(platform.simulation().devicePose()))},
    };
}

}  // namespace vantiro
