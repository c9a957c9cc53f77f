// Plant identification (Predict) and the scan collector that gathers
// training images for it (MLTrainer).
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class PlantIdentification : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchPredict();
    void launchMLTrainer();
    // Predict leaves the cursor behind it and an empty status text.
    void exitPredict();
    void exitMLTrainer();
    // A tap closes the sub-panel, else asks what is at the centre.
    void predictTap();
    // The trainer's main button forgets every scan.
    void eraseScans();
    // The option button steps the scan batch: 25, 10, 5, 1, 25, ...
    void nextScanBatch();
    // "PlantID"; the trainer counts its new scans.
    ModeStatusText predictStatusText() const;
    ModeStatusText trainerStatusText() const;
};

}  // namespace vantiro
