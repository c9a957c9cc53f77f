// The camera: 3D photos pinned into the room, the photo preview on the
// banner, the selfie with the front camera, and the flashlights.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Camera : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchCamera();
    void launchSelfie();
    // With a preview open, the exit closes it and the camera stays.
    void exitCamera();
    // With a preview open: back to the camera (front flash) or the selfie.
    void exitSelfie();
    // A pinned photo was tapped: its image waits on the banner, with save and delete.
    bool showPhotoPreview(const NodePtr& photoNode);
    // A waiting photo has the screen; otherwise a tap closes the sub-panel
    // and retires the cursor unless a node took it.
    void cameraTap(UIGestureRecognizer& sender);
    void selfieTap();
};

}  // namespace vantiro
