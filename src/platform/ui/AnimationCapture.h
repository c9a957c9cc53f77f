// While an animation block runs, the animator installs a recorder here; the
// animatable setters (view alpha, constraint constant) report the value they
// are about to overwrite so the animator learns which properties the block
// touched and where they started. Outside a block there is no recorder and
// the setters simply set.
#pragma once

namespace vantiro {

class UIView;
class LayoutConstraint;

class AnimationRecorder {
public:
    virtual ~AnimationRecorder() = default;
    virtual void willSetAlpha(UIView& view, float oldValue) = 0;
    virtual void willSetConstant(LayoutConstraint& constraint, float oldValue) = 0;
};

// The recorder of the innermost running animation block on this thread, or nullptr.
AnimationRecorder* activeAnimationRecorder();

// Installs a recorder for its lifetime; nests (the previous one comes back).
class ScopedAnimationRecorder {
public:
    explicit ScopedAnimationRecorder(AnimationRecorder& recorder);
    ~ScopedAnimationRecorder();
    ScopedAnimationRecorder(const ScopedAnimationRecorder&) = delete;
    ScopedAnimationRecorder& operator=(const ScopedAnimationRecorder&) = delete;

private:
    AnimationRecorder* previous_;
};

}  // namespace vantiro
