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

    // DevSettings' left button: the developer view off when any overlay
    // shows, else on; an alert says which.
    void toggleDeveloperView();
    // Planes at 0.13 opacity, feature points, the world origin and the
    // wireframe drawn; the session runs its configuration again.
    void developerViewOn();
    // Planes invisible, no overlays; inside a virtual world the session runs
    // a fresh world-tracking configuration, else its own.
    void developerViewOff();
    // DevSettings' option button: haptics off (or on again) for this run.
    void toggleBatterySaver();
    // DevSettings' right button: every tutorial can be done again.
    void resetTutorialProgress();

    // Battery images change at this charge (0 to 1).
    static constexpr float batteryHighLevel = 0.34f;
};

}  // namespace vantiro
