// A picture of the AR view as the camera and the virtual content show it,
// without the chrome: what a tool keeps as a photo, a scan or a preview.
// The front end installs the implementation that can render (the window's
// renderer, or the runner's headless context); without one the picture is
// blank but still of the right size.
#pragma once

#include "platform/foundation/Image.h"

namespace vantiro {

// Twice the screen's 390 x 844 points: the phone's own pixel density.
inline constexpr int kARViewSnapshotWidth = 780;
inline constexpr int kARViewSnapshotHeight = 1688;

class ARViewSnapshotter {
public:
    virtual ~ARViewSnapshotter() = default;
    // 780 x 1688 with the device upright; 1688 x 780 (turned so the picture
    // stands upright) with the device on its side. Runs on the main thread
    // and never fails: a snapshotter that cannot render returns a blank picture.
    virtual Image snapshot() = 0;
};

}  // namespace vantiro
