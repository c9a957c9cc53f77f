#include "MotionControls.h"

#include <algorithm>
#include <cmath>

namespace vantiro {
namespace {

float deadZone(float value, float zone) {
    if (std::abs(value) <= zone) return 0.0f;
    // Rescaled so motion starts from zero at the edge of the dead zone.
    return std::copysign((std::abs(value) - zone) / (1.0f - zone), value);
}

}  // namespace

Heading headingOf(const Matrix4& pose) {
    // Without roll the device's x axis stays level, so it gives the yaw even
    // when the device looks straight down.
    const Vector3 xAxis(pose[0]);
    const Vector3 forward = -Vector3(pose[2]);
    Heading heading;
    heading.yaw = std::atan2(-xAxis.z, xAxis.x);
    heading.pitch = std::asin(std::clamp(glm::normalize(forward).y, -1.0f, 1.0f));
    return heading;
}

std::optional<script::DeviceStep> motionStep(const MotionInput& input, Heading heading, double frameSeconds,
                                             const MotionTuning& tuning) {
    const float seconds = static_cast<float>(frameSeconds);
    // Walking: x strafes right, z forward, y up, from keys and the left stick.
    float strafe = static_cast<float>(input.right) - static_cast<float>(input.left);
    float ahead = static_cast<float>(input.forward) - static_cast<float>(input.back);
    const float rise = static_cast<float>(input.up) - static_cast<float>(input.down);
    strafe += deadZone(input.leftStick.x, tuning.stickDeadZone);
    ahead -= deadZone(input.leftStick.y, tuning.stickDeadZone);
    Vector3 local(std::clamp(strafe, -1.0f, 1.0f), rise, std::clamp(ahead, -1.0f, 1.0f));
    if (glm::length(Vector2(local.x, local.z)) > 1.0f) {
        const Vector2 flat = glm::normalize(Vector2(local.x, local.z));
        local.x = flat.x;
        local.z = flat.y;
    }
    const float speed = tuning.walkSpeed * (input.fast ? tuning.fastFactor : 1.0f) * seconds;
    const Vector3 forward(-std::sin(heading.yaw), 0.0f, -std::cos(heading.yaw));
    const Vector3 right(std::cos(heading.yaw), 0.0f, -std::sin(heading.yaw));
    const Vector3 delta = (right * local.x + Vector3(0, 1, 0) * local.y + forward * local.z) * speed;

    // Looking: the mouse in pixels, the right stick as a turn rate.
    float yaw = -input.lookPixels.x * tuning.lookDegreesPerPixel;
    float pitch = -input.lookPixels.y * tuning.lookDegreesPerPixel;
    const float turn = tuning.stickTurnDegreesPerSecond * seconds * (input.fast ? tuning.fastFactor : 1.0f);
    yaw -= deadZone(input.rightStick.x, tuning.stickDeadZone) * turn;
    pitch -= deadZone(input.rightStick.y, tuning.stickDeadZone) * turn;
    const float pitchNow = glm::degrees(heading.pitch);
    pitch = std::clamp(pitchNow + pitch, -tuning.pitchLimitDegrees, tuning.pitchLimitDegrees) - pitchNow;
    if (std::abs(pitch) < 1e-3f) pitch = 0.0f;  // float noise at the limit

    if (delta == Vector3(0.0f) && yaw == 0.0f && pitch == 0.0f) return std::nullopt;
    return script::DeviceStep{delta.x, delta.y, delta.z, yaw, pitch};
}

}  // namespace vantiro

namespace vantiro {
script::DevicePose devicePoseOf(const Matrix4& pose) {
    const Heading heading = headingOf(pose);
    const Vector3 at(pose[3]);
    return script::DevicePose{at.x, at.y, at.z, glm::degrees(heading.yaw), glm::degrees(heading.pitch), 0.0f};
}
}  // namespace vantiro
