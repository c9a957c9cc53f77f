// The hubs every tool is reached from and returns to: Home, the Bookbag and
// the art supplies. (The Settings menu is settings/SettingsMenu.)
#pragma once

#include "core/ControllerTool.h"

namespace vantiro {

class UIGestureRecognizer;

class Hubs : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchHome();
    void launchBookbag();
    void launchArt();

    void exitBookbag();
    void exitArt();
    // The exit of a mode with nothing to tear down (Home, Intro and the
    // modes nothing enters): a warning naming the mode, then Home again.
    void safelyExitToHome();

    // Home's main button: the cursor goes, the safari begins.
    void homeToSafari();
    // The art supplies' corner buttons: brush and decorations, mirrored when left-handed.
    void artLeftButton();
    void artRightButton();
    // The bookbag's first item: the home page in the web view.
    void openHomePage();
    // Up or down in a hub menu: a flight step in a virtual world, else the credit line.
    void menuSwipeUp();
    void menuSwipeDown();
    // Home's tap: a node under the finger, else the shortcut cursor.
    void homeTap(UIGestureRecognizer& sender);
};

}  // namespace vantiro
