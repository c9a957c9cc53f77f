// The developer modes: DevSettings (developer view, battery saver, tutorial
// reset, into and out of virtual worlds), DevTools (classifier, trainer, hard
// reset) and Multiplayer, which shows its prop only.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class DeveloperTools : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchDevSettings();
    void launchDevTools();
    void launchMultiplayer();
    void exitDevSettings();
    void exitDevTools();
    void exitMultiplayer();
    // The screen-centre pair switches between the two developer modes.
    void toDevTools();
    void toDevSettings();
    // DevTools' left button: plant identification, the developer chrome put away.
    void openPredict();
    // DevTools' option button: the developer chrome put away, a shown model handed to the wand.
    void handShownModelToWand();
    // A double tap shows both screen-centre buttons when the left one is
    // hidden and hides both when the right one shows.
    void toggleScreenCenterButtons();
    // DevTools' tap: a shown model hides before the cursor comes.
    void devToolsTap(UIGestureRecognizer& sender);
    // DevSettings' main button: into a virtual world, or out of the one that is open.
    void toggleVirtualWorld();
    // What leaving either developer mode or a virtual world puts away.
    void hideDeveloperChrome();
};

}  // namespace vantiro
