// One display frame of the headless system. Background work that was queued
// runs first, between frames, as a worker thread would have finished it by
// then; the frame then hands its results to the main queue.
#pragma once

#include "platform/Platform.h"

namespace vantiro {

inline void runOneFrame(Platform& platform) {
    platform.backgroundQueue().runPending();
    platform.runLoop().runFrame();
}

}  // namespace vantiro
