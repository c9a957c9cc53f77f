#include "platform/ar/DeviceMotion.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

void DeviceMotion::setPose(const Matrix4& pose) {
    position_ = translationOf(pose);
    orientation_ = glm::normalize(glm::quat_cast(Matrix3(pose)));
    queue_.clear();
}

void DeviceMotion::move(const Vector3& deltaPosition, float deltaYaw, float deltaPitch, double seconds) {
    Motion motion;
    motion.deltaPosition = deltaPosition;
    motion.deltaYaw = deltaYaw;
    motion.deltaPitch = deltaPitch;
    motion.seconds = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    const double distance = glm::length(deltaPosition);
    const double turn = std::hypot(deltaYaw, deltaPitch);
    if (motion.seconds > 0.0) {
        motion.fast = distance / motion.seconds > limits_.maxSpeed || turn / motion.seconds > limits_.maxTurnRate;
    } else {
        motion.fast = distance > 0.0 || turn > 0.0;
    }
    queue_.push_back(motion);
}

void DeviceMotion::apply(const Motion& motion, double fraction) {
    const auto f = static_cast<float>(fraction);
    position_ += motion.deltaPosition * f;
    // Yaw about the room's up axis (left), pitch about the device's x (right):
    // the two commute, so slicing a motion into frames gives the same end pose.
    const Quaternion yaw = glm::angleAxis(motion.deltaYaw * f, Vector3(0, 1, 0));
    const Quaternion pitch = glm::angleAxis(motion.deltaPitch * f, Vector3(1, 0, 0));
    orientation_ = glm::normalize(yaw * orientation_ * pitch);
}

void DeviceMotion::advance(double now) {
    double t = time_.value_or(now);
    while (!queue_.empty()) {
        Motion& motion = queue_.front();
        if (!motion.start) motion.start = t;
        const double end = *motion.start + motion.seconds;
        const double reached = std::clamp(now, *motion.start, end);
        // (end - start) / seconds need not give exactly 1 in floating point:
        // a motion that reached its end is complete, or it would block the queue.
        const double fraction =
            motion.seconds > 0.0 && reached < end ? (reached - *motion.start) / motion.seconds : 1.0;
        apply(motion, fraction - motion.applied);
        motion.applied = fraction;
        if (motion.fast) lastFast_ = motion.seconds > 0.0 ? reached : now;
        if (fraction < 1.0) break;
        t = end;
        queue_.pop_front();
    }
    time_ = now;
}

Matrix4 DeviceMotion::pose() const {
    Matrix4 pose = glm::mat4_cast(orientation_);
    pose[3] = Vector4(position_, 1.0f);
    return pose;
}

}  // namespace vantiro
