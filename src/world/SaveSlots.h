// The world-map save slots: three names sharing one world-map file.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class SaveSlots : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // The one entry that records itself as the previous mode too.
    void launchSaveLoad();
    // The developer view goes off with the slots.
    void exitSaveLoad();
    // "Save to " + the current slot's name.
    ModeStatusText statusText() const;
};

}  // namespace vantiro
