// The Settings menu: handedness, flight, advanced settings, the flashlight
// and the resets.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class SettingsMenu : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchSettings();
    void exitSettings();
    // The left button: back to the bookbag, the flight item put away.
    void toBookbag();
    // The right button: flips `leftyMode`, its image, the layout, and stores it.
    void toggleHandedness();
    // The second item: advanced settings once the settings tutorial is done.
    void openAdvancedSettings();
    // A tap on the view leaves the menu.
    void tap();
    // "Developer View On" while the developer view shows, else "Settings Menu".
    ModeStatusText statusText() const;
    // Tutorial progress erased, the world reset, an alert, two haptics.
    void hardReset();
    // The fourth item: queues the world reset and returns.
    void resetWorld();
    // The room emptied but for the camera, every list of placed things
    // emptied, the music stopped, the session restarted from nothing and
    // start-up's loading run again; then the mode's own chrome comes back
    // and, two seconds later, a creature at the pointer. Stored settings
    // are left alone.
    void resetWorldNow();
};

}  // namespace vantiro
