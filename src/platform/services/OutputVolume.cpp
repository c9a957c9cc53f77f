#include "platform/services/OutputVolume.h"

#include <algorithm>
#include <cmath>

namespace vantiro {

void SimulatedOutputVolume::pressVolumeButton(bool up) {
    ++presses_;
    // Whole steps, so sixteen presses always reach an end exactly.
    const float steps = std::round(level_ / kStep) + (up ? 1.0f : -1.0f);
    const float next = std::clamp(steps * kStep, 0.0f, 1.0f);
    // At an end a press changes nothing, and the device reports nothing.
    if (next == level_) return;
    level_ = next;
    if (observer_) observer_(level_);
}

}  // namespace vantiro
