// One display frame of the headless system. The run loop itself runs the
// background work that was queued first (every manual serial queue the
// platform made), as a worker thread would have finished it by then.
#pragma once

#include "platform/Platform.h"

namespace vantiro {

inline void runOneFrame(Platform& platform) {
    platform.runLoop().runFrame();
}

}  // namespace vantiro
