// Advanced settings: the 3D launcher panel that hangs ahead of the camera,
// turned by a pan and tapped by its icons to open the further tools. The
// palette's tab board shares the tap.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class AdvancedSettings : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // Loads the panel into `vr.glassesUI` on first use and hangs it, hidden,
    // 2.5 m ahead of the camera and 0.8 m below the view's centre.
    void prepareLaunchScreen();
    void launchAdvancedSettings();
    void exitAdvancedSettings();
    // The panel turns about the vertical axis with the pan's horizontal
    // translation, on from where the last pan left it.
    void rotatePanel(UIGestureRecognizer& sender);
    // The panel's icons, else a cursor as at home.
    void tap(UIGestureRecognizer& sender);
    void doubleTap();
    // An icon (or a palette tab) under the finger launches its tool; true when it did.
    bool handleLauncherTap(UIGestureRecognizer& sender);
};

}  // namespace vantiro
