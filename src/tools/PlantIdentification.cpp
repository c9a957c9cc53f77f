#include "tools/PlantIdentification.h"

#include "tutorials/Tutorials.h"

namespace vantiro {

void PlantIdentification::launchPredict() {
    vc.enterToolMode(microapps::Predict);
    // PlantIdentification: predictChrome
    Tutorials(vc).startUnlessComplete(tutorial::PlantID);
}

void PlantIdentification::launchMLTrainer() {
    vc.enterToolMode(microapps::MLTrainer);
    // PlantIdentification: trainerChrome
}

void PlantIdentification::exitPredict() {
    if (!vc.pointer.cursorsInScene.empty()) vc.removeShortcutCursor();
    vc.launchHome();
    vc.setStatusText(std::string());
}

void PlantIdentification::exitMLTrainer() {
    vc.optionButton->setHidden(true);
    vc.optionButton->setTitle(std::nullopt);
    vc.launchHome();
}

void PlantIdentification::predictTap() {
    if (vc.assistantEditorOpen) {
        vc.closeAssistantEditor();
    } else {
        const Vector3 at = vc.featurePointAtCentre();
        vc.spawnPredictionCursor(at.x, at.y, at.z);
    }
}

void PlantIdentification::eraseScans() {
    vc.plantID.scannedTrainingData.clear();
    vc.showTransientStatus("Erased All Data!", 2.0);
}

void PlantIdentification::nextScanBatch() {
    std::int64_t& remaining = vc.plantID.scansRemaining;
    switch (remaining) {
        case 25: remaining = 10; break;
        case 10: remaining = 5; break;
        case 5: remaining = 1; break;
        default: remaining = 25; break;  // 1, or anything unexpected, starts over
    }
    vc.optionButton->setTitle("+" + std::to_string(remaining));
}

ModeStatusText PlantIdentification::predictStatusText() const { return std::optional<std::string>{"PlantID"}; }

ModeStatusText PlantIdentification::trainerStatusText() const {
    const auto& scans = vc.plantID.scannedTrainingData;
    if (!scans.empty()) return std::optional<std::string>{std::to_string(scans.size()) + " New Scans!"};
    return std::optional<std::string>{"MLTrainer"};
}

}  // namespace vantiro
