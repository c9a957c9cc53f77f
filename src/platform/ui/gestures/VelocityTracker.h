// Rate of change of a touch-driven value (a pan position, a pinch scale) over
// the most recent stretch of samples, so one jittery frame does not decide
// the velocity and a finger that stopped before lifting reads as still.
#pragma once

#include <deque>
#include <utility>

namespace vantiro {

template <typename Value>
class VelocityTracker {
public:
    // Samples this far back decide the velocity.
    static constexpr double window = 0.1;

    void clear() { samples_.clear(); }

    void add(double time, Value value) {
        if (!samples_.empty() && time < samples_.back().first) return;  // time never runs back
        samples_.emplace_back(time, value);
        // Keep one sample older than the window as the reference point.
        while (samples_.size() > 2 && samples_[1].first <= time - window) samples_.pop_front();
    }

    // Change per second between the newest sample and the newest one at least
    // `window` older (the oldest when none is that old); zero without two samples.
    Value velocity() const {
        if (samples_.size() < 2) return Value(0);
        const auto& newest = samples_.back();
        const auto* reference = &samples_.front();
        for (const auto& s : samples_) {
            if (s.first <= newest.first - window) reference = &s;
        }
        const double dt = newest.first - reference->first;
        if (dt <= 0.0) return Value(0);
        return (newest.second - reference->second) / static_cast<float>(dt);
    }

private:
    std::deque<std::pair<double, Value>> samples_;
};

}  // namespace vantiro
