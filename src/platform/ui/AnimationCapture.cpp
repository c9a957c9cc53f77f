#include "AnimationCapture.h"

namespace vantiro {
namespace {
// Per thread: the chrome lives on the main thread, but a test thread must not
// see another thread's block.
thread_local AnimationRecorder* activeRecorder = nullptr;
}  // namespace

AnimationRecorder* activeAnimationRecorder() { return activeRecorder; }

ScopedAnimationRecorder::ScopedAnimationRecorder(AnimationRecorder& recorder) : previous_(activeRecorder) {
    activeRecorder = &recorder;
}

ScopedAnimationRecorder::~ScopedAnimationRecorder() { activeRecorder = previous_; }

}  // namespace vantiro
