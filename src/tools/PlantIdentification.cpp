// Map: Predict's entry and exit; the classification loop; the prediction;
// the trainer's entry and exit; bursts of scans; saving and erasing.
#include "tools/PlantIdentification.h"

#include "settings/DeveloperTools.h"
#include "tools/ImageCrop.h"
#include "tools/VisionRequest.h"
#include "tutorials/Tutorials.h"

#include "platform/Platform.h"

#include <memory>

namespace vantiro {

namespace {

void setHidden(bool hidden, std::initializer_list<ViewRef> views) {
    for (const auto& view : views) view->setHidden(hidden);
}

}  // namespace

// --- Predict's entry and exit ---

void PlantIdentification::launchPredict() {
    // Has to come before startClassificationLoop(), which finds no request and shows "Error"
    // otherwise.
    if (!vc.startsWithML) setUpPlantModel();
    DeveloperTools(vc).developerViewOff();
    vc.mainButtonStockView();
    vc.enterToolMode(microapps::Predict);
    setHidden(true, {vc.bookbagView, vc.settingsView, vc.leftButton, vc.rightButton});
    vc.exitButton->setHidden(false);
    startClassificationLoop();
    Tutorials(vc).startUnlessComplete(tutorial::PlantID);
    vc.mainButton->setBackgroundImage(std::string("Search"));
    vc.removeShortcutCursor();
}

void PlantIdentification::exitPredict() {
    // A new generation ends the loop: the pass under way finds itself stale.
    ++*vc.plantID.loopGeneration;
    if (!vc.pointer.cursorsInScene.empty()) vc.removeShortcutCursor();
    vc.launchHome();
    vc.setStatusText(std::string());
}

// The request list is emptied before the classifier is looked at. It therefore holds one request
// after success and none after failure, however often this runs, and startClassificationLoop()
// reads the empty list as "no model".
bool PlantIdentification::setUpPlantModel() {
    ImageClassifier* classifier = vc.platform().services().classifier.get();
    vc.plantID.visionRequests.clear();
    if (!classifier) {
        // Plant identification is off for this run; everything else goes on.
        const std::string line = "---> Vantiro: The PlantID model failed to load; plant identification is off.\n";
        vc.logLine(line);
        // The console gets the same line without its trailing newline.
        vc.consoleLine(line.substr(0, line.size() - 1));
        return false;
    }
    auto request = std::make_shared<VisionRequest>();
    request->classifier = classifier;
    vc.plantID.visionRequests.push_back(std::move(request));
    return true;
}

// --- the classification loop ---

void PlantIdentification::startClassificationLoop() {
    // The counter is raised before the checks, so even a start that ends in "Error" stops an older
    // loop. With the counter at 3, this loop becomes 4 and passes still carrying 3 are stale.
    const std::uint64_t generation = ++*vc.plantID.loopGeneration;
    // scheduleClassification() takes the front request and uses the queue without checking either,
    // so it relies on this test.
    if (vc.plantID.visionRequests.empty() || !vc.plantID.dispatchQueueML) {
        vc.setStatusText(std::string("Error"));
        return;
    }
    scheduleClassification(generation);
}

// One pass goes from the main thread to the classification queue and back through
// handleClassification(), which queues the next. A loop therefore has at most one pass under way,
// and frames can't pile up when the model is slower than the camera.
void PlantIdentification::scheduleClassification(std::uint64_t generation) {
    PlantIDState& state = vc.plantID;
    // The frame is read here on the main thread, where the session lives;
    // the classification queue gets its own copy of the image.
    Image image;
    // Without a frame the image stays empty. The pass still runs and reports back without
    // classifying, which keeps the loop turning until a frame arrives.
    if (auto frame = vc.platform().session().currentFrame()) image = std::move(frame->capturedImage);
    // The pass holds its own reference, so the request survives if setUpPlantModel() clears the
    // list meanwhile.
    std::shared_ptr<VisionRequest> request = state.visionRequests.front();
    RunLoop& mainLoop = vc.platform().runLoop();
    // The pass may outlive the controller: it shares ownership of the generation counter and
    // reaches the controller only through `target`, which must be locked first. The run loop is
    // captured by reference and has to outlive the queued passes.
    state.dispatchQueueML->async([request, image = std::move(image), generation, loop = state.loopGeneration,
                                  target = vc.selectorTarget(), &mainLoop]() mutable {
        ClassificationOutcome outcome;
        // A pass of a loop that ended classifies nothing.
        if (loop->load() == generation && !image.empty()) {
            // Only the centre square of the frame goes to the classifier. The loop can still end
            // while this runs, which is why handleClassification() compares the generation again.
            outcome = describeClassification(request->classifier->classify(centreSquare(image)));
        }
        mainLoop.dispatchAsync([target, generation, outcome = std::move(outcome)] {
            if (auto strong = target.lock()) {
                PlantIdentification(*strong->controller).handleClassification(generation, outcome);
            }
        });
    });
}

void PlantIdentification::handleClassification(std::uint64_t generation, const ClassificationOutcome& outcome) {
    PlantIDState& state = vc.plantID;
    // The two tests cover different cases. The generation catches a result from before Predict was
    // left or entered again; the mode catches a switch that did not raise the generation.
    if (generation != state.loopGeneration->load() || vc.currentApp != microapps::Predict) {
        // Predict was left (or entered anew): this loop ends and its result
        // must not overwrite another mode's label.
        vc.consoleLine("Looped CoreML outside of the Prediction app");
        return;
    }
    // Counted after the stale test, so dropped results don't add to it.
    ++state.classificationPasses;
    if (outcome.consoleLine) vc.consoleLine(*outcome.consoleLine);
    // A prediction takes precedence over a status. With neither, the label keeps its last text.
    if (outcome.predictionText) {
        showPrediction(*outcome.predictionText);
    } else if (outcome.status) {
        vc.setStatusText(*outcome.status);
    }
    // This call is what makes it a loop; the early return above ends it by not getting here.
    scheduleClassification(generation);
}

// --- the prediction ---

void PlantIdentification::showPrediction(const std::string& text) {
    vc.plantID.latestPrediction = predictionLabel(text);
    vc.setStatusText(vc.plantID.latestPrediction);
}

void PlantIdentification::predictTap() {
    if (vc.assistantEditorOpen) {
        vc.closeAssistantEditor();
    } else {
        const Vector3 at = vc.featurePointAtCentre();
        vc.spawnPredictionCursor(at.x, at.y, at.z);
    }
}

// --- the trainer's entry and exit ---

void PlantIdentification::launchMLTrainer() {
    vc.enterToolMode(microapps::MLTrainer);
    setHidden(true, {vc.screenCenterLeftButton, vc.screenCenterRightButton, vc.optionButton});
    setHidden(false, {vc.exitButton, vc.leftButton, vc.rightButton, vc.mainButton});
    vc.leftButton->setBackgroundImage(std::string("3D Camera Button"));
    vc.rightButton->setBackgroundImage(std::string("Load Save Button"));
    vc.mainButton->setBackgroundImage(std::string("Delete Photo Button"));
}

void PlantIdentification::exitMLTrainer() {
    // A burst cut short by the exit stops capturing.
    vc.plantID.scanTimer->invalidate();
    // nextScanBatch() leaves a title such as "+10" on this button, so it is cleared as well as
    // hidden.
    vc.optionButton->setHidden(true);
    vc.optionButton->setTitle(std::nullopt);
    vc.launchHome();
}

void PlantIdentification::openTrainer() {
    if (!vc.startsWithML) setUpPlantModel();
    vc.removeTemporaryModel();
    launchMLTrainer();
}

// --- bursts of scans ---

void PlantIdentification::startTrainingScans() {
    PlantIDState& state = vc.plantID;
    state.scansRemaining = 25;
    // endScanBurst() shows these same four buttons again; the two lists have to stay in step.
    setHidden(true, {vc.leftButton, vc.rightButton, vc.mainButton, vc.exitButton});
    // A timer from an earlier burst is stopped before its handle is replaced, so two timers don't
    // count the same burst down.
    state.scanTimer->invalidate();
    state.scanTimer = vc.platform().runLoop().scheduledTimer(
        0.3, true,
        [target = vc.selectorTarget()](Timer&) {
            if (auto strong = target.lock()) PlantIdentification(*strong->controller).takeTrainingScan();
        },
        "takeTrainingScan");
}

void PlantIdentification::takeTrainingScan() {
    PlantIDState& state = vc.plantID;
    // Counting down before the test makes the 25th call reach 0, take its scan and then end the
    // burst.
    --state.scansRemaining;
    const Image view = vc.platform().services().arViewSnapshotter->snapshot();
    state.scannedTrainingData.push_back(lowerHalf(view));
    // The label counts the whole unsaved list, not just this burst: with 10 scans already held,
    // the first new one reads "11 New Scans!".
    vc.setStatusText(std::to_string(state.scannedTrainingData.size()) + " New Scans!");
    if (state.scansRemaining <= 0) endScanBurst();
}

void PlantIdentification::endScanBurst() {
    // Normally reached from the timer's own callback; invalidating it there is what stops the
    // repeats.
    vc.plantID.scanTimer->invalidate();
    setHidden(false, {vc.mainButton, vc.leftButton, vc.rightButton, vc.exitButton});
    vc.selectionHaptic();
}

// --- saving and erasing ---

void PlantIdentification::saveTrainingScans() {
    PlantIDState& state = vc.plantID;
    if (state.scannedTrainingData.empty()) {
        vc.showTransientStatus("No Data to Save!", 2.0);
        return;
    }
    // The scans leave the list while the library works on them; those it
    // fails to save come back, so nothing is lost and nothing saved twice.
    struct Batch {
        // The vector keeps its size until the batch is done, so each scan's index stays valid
        // while answers come in, in whatever order.
        std::vector<Image> scans;
        std::size_t answered = 0, saved = 0;
        std::vector<Image> failed;
    };
    // Shared because answers can arrive after this method has returned; each copy of the callback
    // updates the same tally.
    auto batch = std::make_shared<Batch>();
    batch->scans = std::move(state.scannedTrainingData);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly.
    state.scannedTrainingData.clear();
    const std::size_t total = batch->scans.size();
    // Raised before the loop, because answers can come while the loop still runs, as they do
    // without a library, and each one lowers it.
    state.scansBeingSaved += static_cast<std::int64_t>(total);

    // Runs once per scan. The controller is a parameter rather than a capture, so a waiting answer
    // doesn't hold on to it.
    auto answered = [batch, total](ViewController& controller, std::size_t index, const std::optional<std::string>& error) {
        ++batch->answered;
        --controller.plantID.scansBeingSaved;
        if (error) {
            // Moves the scan out of its slot, so an index must not be answered twice.
            batch->failed.push_back(std::move(batch->scans[index]));
        } else {
            ++batch->saved;
        }
        // Only the last answer sums up. With 10 scans and 2 errors, the tenth answer puts 2 scans
        // back and shows "Saved 8 of 10".
        if (batch->answered < total) return;
        auto& kept = controller.plantID.scannedTrainingData;
        // Failed scans go to the front, ahead of those taken while the save was running.
        kept.insert(kept.begin(), std::make_move_iterator(batch->failed.begin()),
                    std::make_move_iterator(batch->failed.end()));
        if (batch->saved == total) {
            controller.setStatusText("Saved " + std::to_string(total) + " Scans to Photos!");
        } else {
            controller.setStatusText("Saved " + std::to_string(batch->saved) + " of " + std::to_string(total));
        }
    };

    PhotoLibrary* library = vc.platform().services().photos.get();
    for (std::size_t index = 0; index < total; ++index) {
        if (!library) {
            // Without a library each scan is answered as failed through the same path, so all of
            // them return to the list and the label reads "Saved 0 of" the total.
            answered(vc, index, std::string("This device has no photo library."));
            continue;
        }
        library->saveImage(batch->scans[index], [target = vc.selectorTarget(), answered, index](std::optional<std::string> error) {
            if (auto strong = target.lock()) answered(*strong->controller, index, error);
        });
    }
}

void PlantIdentification::eraseScans() {
    vc.plantID.scannedTrainingData.clear();
    vc.showTransientStatus("Erased All Data!", 2.0);
}

// scansRemaining is also the burst's countdown. A finished burst leaves it at 0, so the next step
// takes the default and shows "+25".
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
    // While a save is running its scans are out of this list, so the text falls back to
    // "MLTrainer" unless new ones were taken.
    if (!scans.empty()) return std::optional<std::string>{std::to_string(scans.size()) + " New Scans!"};
    return std::optional<std::string>{"MLTrainer"};
}

}  // namespace vantiro
