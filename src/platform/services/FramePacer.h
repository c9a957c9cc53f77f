// Which displayed frames a video at a lower rate keeps: the first frame
// starts the video, and a later one is kept when it is the first to reach
// its slot of 1/rate seconds. Slots are counted from the first frame's time,
// so a 60 Hz display gives every other frame with no drift, and a slow
// display (frames 1/20 s apart) gives every frame, leaving the gaps empty.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace vantiro {

class FramePacer {
public:
    explicit FramePacer(double framesPerSecond) : rate_(framesPerSecond) {}

    void restart() {
        first_.reset();
        nextSlot_ = 0;
    }
    // True when the frame at `time` is kept (and its slot taken).
    bool take(double time) {
        if (!first_) first_ = time;
        const std::int64_t slot = slotOf(time);
        if (slot < nextSlot_) return false;
        nextSlot_ = slot + 1;
        return true;
    }
    // The slot a kept frame at `time` sits in: its frame number in the video.
    std::int64_t slotOf(double time) const {
        // A millionth of a frame of slack: 2/60 s must land on slot 1, not 0.99999.
        return first_ ? static_cast<std::int64_t>(std::floor((time - *first_) * rate_ + 1e-6)) : 0;
    }

private:
    double rate_;
    std::optional<double> first_;
    std::int64_t nextSlot_ = 0;
};

}  // namespace vantiro
