// The device's output volume and its two hardware buttons. Each press moves
// the level one step of 1/16 (clamped to 0..1) and tells the observer, as
// the device reports a change of its output volume.
//
// Main thread only.
#pragma once

#include <functional>

namespace vantiro {

class OutputVolume {
public:
    virtual ~OutputVolume() = default;

    // 0 silent .. 1 loudest.
    virtual float outputVolume() const = 0;
    virtual void pressVolumeButton(bool up) = 0;
    // One observer at a time; an empty function clears it.
    virtual void setObserver(std::function<void(float level)> observer) = 0;
};

// The simulated device's buttons, for the desktop window (keys) and the
// runner (`device volume up|down`) alike: the level is the device's own and
// leaves the machine's mixer alone, which sets how loud the window plays.
class SimulatedOutputVolume final : public OutputVolume {
public:
    static constexpr float kStep = 1.0f / 16.0f;

    explicit SimulatedOutputVolume(float level = 0.5f) : level_(level) {}

    float outputVolume() const override { return level_; }
    void pressVolumeButton(bool up) override;
    void setObserver(std::function<void(float level)> observer) override { observer_ = std::move(observer); }
    int presses() const { return presses_; }

private:
    float level_;
    int presses_ = 0;
    std::function<void(float)> observer_;
};

}  // namespace vantiro
