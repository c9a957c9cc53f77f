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
};

}  // namespace vantiro
