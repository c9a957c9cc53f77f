// The simulated device's pose in the room and the motions that move it.
// A set-up pose is placed at once; a motion is spread over its duration
// across the following advance() calls, one after another in the order they
// were asked for, and a motion faster than the calm limits is remembered as a
// fast one (the tracker loses its footing on those).
#pragma once

#include <deque>
#include <optional>

#include "platform/foundation/Math.h"

namespace vantiro {

struct MotionLimits {
    float maxSpeed = 2.0f;                      // metres per second
    float maxTurnRate = glm::radians(180.0f);   // radians per second
};

class DeviceMotion {
public:
    explicit DeviceMotion(MotionLimits limits = {}) : limits_(limits) {}

    // Places the device; queued motions are dropped. Never a fast motion.
    void setPose(const Matrix4& pose);
    // Position change in room axes; yaw turns about the room's up axis,
    // pitch about the device's own x axis. `seconds` <= 0 moves at the next
    // advance and counts as fast whenever it moves at all.
    void move(const Vector3& deltaPosition, float deltaYaw, float deltaPitch, double seconds);
    // Applies the motions' share of (previous advance, now].
    void advance(double now);

    Matrix4 pose() const;
    bool isMoving() const { return !queue_.empty(); }
    // When a fast motion last moved the device, if ever.
    std::optional<double> lastFastMotionTime() const { return lastFast_; }

private:
    struct Motion {
        Vector3 deltaPosition{0.0f};
        float deltaYaw = 0.0f;
        float deltaPitch = 0.0f;
        double seconds = 0.0;
        bool fast = false;
        std::optional<double> start;
        double applied = 0.0;  // fraction already applied
    };

    void apply(const Motion& motion, double fraction);

    MotionLimits limits_;
    Vector3 position_{0.0f};
    Quaternion orientation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::deque<Motion> queue_;
    std::optional<double> time_;
    std::optional<double> lastFast_;
};

}  // namespace vantiro
