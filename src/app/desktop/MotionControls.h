// The device moved the way emulators move a virtual scene camera: held keys
// walk along the floor in the direction the device faces, the mouse (right
// button held) or a gamepad's right stick looks around. Each displayed frame
// turns what is held into one `device step` for that frame, so a recording
// replays the same path.
#pragma once

#include "app/ScriptCommand.h"

#include "platform/foundation/Math.h"

#include <optional>

namespace vantiro {

struct MotionInput {
    bool forward = false, back = false, left = false, right = false, down = false, up = false, fast = false;
    // Mouse travel with the right button held since the last frame, in window
    // pixels (+x right, +y down).
    Vector2 lookPixels{0.0f};
    // Gamepad sticks, -1..1 with +y pushed towards the player (down), as SDL reports them.
    Vector2 leftStick{0.0f}, rightStick{0.0f};
};

struct MotionTuning {
    // Calm walking: the tracker counts more than 2 m/s as excessive motion,
    // so Shift (x3) can provoke it on purpose.
    float walkSpeed = 1.0f;          // metres per second
    float fastFactor = 3.0f;
    float lookDegreesPerPixel = 0.2f;
    float stickTurnDegreesPerSecond = 90.0f;
    float stickDeadZone = 0.2f;
    // Looking stops short of straight up or down, where heading has no meaning.
    float pitchLimitDegrees = 85.0f;
};

// The device's heading and tilt (radians) read from a roll-free pose.
struct Heading {
    float yaw = 0.0f;    // about the room's up axis; 0 looks along -z
    float pitch = 0.0f;  // positive looks up
};
Heading headingOf(const Matrix4& pose);

// The step for one frame, or nullopt when nothing moves.
std::optional<script::DeviceStep> motionStep(const MotionInput& input, Heading heading, double frameSeconds,
                                             const MotionTuning& tuning = {});

}  // namespace vantiro

namespace vantiro {
// A roll-free pose as `device pose` writes it (metres, degrees).
script::DevicePose devicePoseOf(const Matrix4& pose);
}  // namespace vantiro
