// Plant identification (Predict) and the scan collector that gathers
// training images for it (MLTrainer).
//
// Map: Predict's entry and exit | the classification loop (a pass on the
// classification queue, its result on the main thread) | the prediction |
// the trainer: entry and exit, bursts of scans, saving, erasing.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"
#include "tools/ClassificationText.h"

#include <cstdint>

namespace vantiro {

class PlantIdentification : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // --- Predict ---
    void launchPredict();
    // Predict leaves the cursor behind it and an empty status text; the
    // classification loop ends and a result still on its way is dropped.
    void exitPredict();
    // Makes the classification request on the platform's classifier. Without
    // a model: a log line, the label "Error", and false.
    bool setUpPlantModel();
    // A tap closes the sub-panel, else pins the prediction cursor at the centre.
    void predictTap();
    // The label of `text` ("daisy - 0.87") becomes the latest prediction and the status text.
    void showPrediction(const std::string& text);

    // --- the trainer ---
    void launchMLTrainer();
    void exitMLTrainer();
    // The developer tools' main button: the model, then the trainer.
    void openTrainer();
    // The left button: a burst of 25 scans, one every 0.3 s.
    void startTrainingScans();
    // One scan of the burst: the lower half of the AR view.
    void takeTrainingScan();
    // The right button: every scan to the photo library.
    void saveTrainingScans();
    // The trainer's main button forgets every scan.
    void eraseScans();
    // The option button steps the scan batch: 25, 10, 5, 1, 25, ...
    void nextScanBatch();

    // "PlantID"; the trainer counts its new scans.
    ModeStatusText predictStatusText() const;
    ModeStatusText trainerStatusText() const;

private:
    // Starts a loop of its own generation; an older loop ends at its next pass.
    void startClassificationLoop();
    // Queues one pass of loop `generation` on the current camera image.
    void scheduleClassification(std::uint64_t generation);
    // On the main thread: the pass's outcome, unless its loop has ended.
    void handleClassification(std::uint64_t generation, const ClassificationOutcome& outcome);
    void endScanBurst();
};

}  // namespace vantiro
