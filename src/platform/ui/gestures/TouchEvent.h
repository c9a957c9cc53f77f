// A platform-neutral touch: what a finger did, where (screen points, origin
// top left) and when (run-loop seconds). The desktop front end turns mouse
// input into these, the headless runner and the tests synthesise them.
#pragma once

#include "platform/foundation/Math.h"

#include <cstdint>

namespace vantiro {

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
    std::int64_t touchId = 0;
    TouchPhase phase = TouchPhase::began;
    Vector2 point{0.0f};
    double timestamp = 0.0;
};

const char* touchPhaseName(TouchPhase phase);

}  // namespace vantiro
