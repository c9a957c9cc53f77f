// Property animations of the chrome, driven by explicit time.
//
// `animate` runs the animations block at once while recording every view
// alpha and constraint constant it sets: the value before, the value after.
// It then puts the before values back and lets `update(now)` move each
// property from before to after along the timing curve. At the end the after
// values stand and the completion runs with finished = true.
//
// Timing: an animation's clock starts at the first `update` after `animate`
// (so a block run between frames starts on the next frame), then waits
// `delay` seconds and runs `duration` seconds. Duration 0 completes on that
// first update.
//
// Interruptions, all ending with finished = false:
// - a newer animation that sets the same property takes it over from its
//   current value; the older animation's completion runs on the next update
//   when it has no property left, else at its own end;
// - a direct set of an animated property outside any block wins: the
//   animation lets that property go;
// - a view or constraint that is destroyed drops out.
//
// Constraint priorities and other properties set in a block change at once.
// Views and constraints must be held by shared_ptr to be animated; others
// take their new value at once (logged).
#pragma once

#include "TimingCurve.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantiro {

class UIView;
class LayoutConstraint;

struct AnimationOptions {
    AnimationCurve curve = AnimationCurve::easeInOut;

    static AnimationOptions none() { return {}; }
    static AnimationOptions curveEaseInOut() { return {AnimationCurve::easeInOut}; }
    static AnimationOptions curveEaseIn() { return {AnimationCurve::easeIn}; }
    static AnimationOptions curveEaseOut() { return {AnimationCurve::easeOut}; }
    static AnimationOptions curveLinear() { return {AnimationCurve::linear}; }
};

class UIAnimator {
public:
    using Animations = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    UIAnimator();
    ~UIAnimator();
    UIAnimator(const UIAnimator&) = delete;
    UIAnimator& operator=(const UIAnimator&) = delete;

    // Negative or non-finite durations and delays count as 0 (logged).
    void animate(double duration, double delay, AnimationOptions options, const Animations& animations,
                 Completion completion = {});
    void animate(double duration, const Animations& animations, Completion completion = {}) {
        animate(duration, 0.0, AnimationOptions::none(), animations, std::move(completion));
    }

    // Moves every running animation to time `now` (seconds, run-loop time)
    // and runs the completions that are due, each exactly once.
    void update(double now);

    std::size_t runningCount() const { return animations_.size(); }
    bool isAnimatingAlpha(const UIView& view) const;
    bool isAnimatingConstant(const LayoutConstraint& constraint) const;

private:
    struct Track;
    struct Animation;
    class Recorder;

    void takeOver(const Track& track);

    std::vector<std::unique_ptr<Animation>> animations_;
    std::vector<Completion> interruptedCompletions_;
};

}  // namespace vantiro
