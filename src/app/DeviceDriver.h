// The device a person holds, for the `device` commands: its pose and motion
// in the room, battery, torch, front camera, orientation, light and tracking
// faults. The facts of the device itself (everything but faults and the
// torch being lit) outlive a `restart`: `applyTo` gives them to a new platform.
#pragma once

#include "HeadlessSystem.h"
#include "ScriptCommand.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace vantiro {

class DeviceDriver {
public:
    // A set-up move: placed at once, never a fast motion.
    void setPose(Platform& platform, const script::DevicePose& pose);
    // Queues the motion; the caller runs frames until the device is still.
    void move(Platform& platform, const script::DeviceMove& move);
    void turn(Platform& platform, const script::DeviceTurn& turn);
    // Spread over the next frame; the caller runs it.
    void step(Platform& platform, const script::DeviceStep& step);

    void setBattery(RecordingDevices& devices, float level);
    void setTorch(RecordingDevices& devices, script::TorchSetting setting);
    void setFrontCamera(Platform& platform, bool present);
    // Sets the platform's device orientation, which the controller reads.
    void setOrientation(Platform& platform, script::Orientation orientation) {
        orientation_ = orientation;
        platform.setDeviceOrientation(orientation);
    }
    script::Orientation orientation() const { return orientation_; }
    void setLight(Platform& platform, bool dark);
    void setLightLevel(Platform& platform, float level);
    void injectFault(Platform& platform, const script::DeviceFault& fault);

    // Before a restart: where the device is now.
    void remember(Platform& platform);
    // On a fresh platform, before the app starts.
    void applyTo(Platform& platform, RecordingDevices& devices) const;

    // {orientation, battery, torch, frontCamera, light, position, forward}:
    // the torch as the app left it (none, broken, on or off); the pose in
    // room coordinates, which a restart keeps while the session's world
    // frame starts again where the device is.
    nlohmann::json state(Platform& platform, const RecordingDevices& devices) const;

private:
    std::optional<Matrix4> pose_;
    std::optional<float> battery_;
    script::TorchSetting torch_ = script::TorchSetting::off;
    bool frontCamera_ = true;
    bool dark_ = false;
    std::optional<float> lightLevel_;  // a level of its own, over dark_
    script::Orientation orientation_ = script::Orientation::portrait;
};

// Metres and degrees to a pose in room axes: R = Ry(yaw) * Rx(pitch) * Rz(roll).
Matrix4 devicePoseMatrix(const script::DevicePose& pose);

}  // namespace vantiro
