// Map: entry and exit; the clapperboard; recording: start, blink, stop, preview.
#include "tools/Cinematic.h"

#include "tutorials/Tutorials.h"

#include "platform/Platform.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/gestures/UIGestureRecognizer.h"

namespace vantiro {

namespace {

constexpr double kClapperboardSeconds = 2.4;
// The time between two changes of the button, so a full round of dimming and brightening takes two
// of them, 1.2 s.
constexpr double kRecordingBlinkSeconds = 0.6;

void setHidden(bool hidden, std::initializer_list<ViewRef> views) {
    for (const auto& view : views) view->setHidden(hidden);
}

}  // namespace

// --- entry and exit ---

void Cinematic::launchCinematic() {
    vc.enterMode(microapps::Cinematic);
    Tutorials(vc).startUnlessComplete(tutorial::Cinematic);
    vc.setStatusText(std::string("Cinematic Mode"));
    setHidden(true, {vc.exitButton, vc.mainButton, vc.rightButton, vc.leftButton, vc.bookbagView, vc.settingsView});
    // Nothing of the developer view may show in the film.
    vc.debugView = false;
    vc.setPlaneNodesVisible(false);
    vc.sceneView->debugOptions = 0;
    vc.scheduleRefreshLabel(2.0);
    for (const auto& agent : vc.agents.agentsInScene) {
        // Hides the tag whatever `nametagEnabled` says; exitCinematic brings back only the tags
        // that have it set.
        if (agent && agent->nametag) agent->nametag->setHidden(true);
    }
    vc.enableLongPress(0.2);
    vc.enableDoubleTap();
    vc.enablePan();
    vc.enableUpSwipe();
    vc.enableDownSwipe();

    CinematicState& state = vc.cinematic;
    // Stops a timer left from an earlier entry before a new board is shown. The field is used
    // without a null test here and in exitCinematic, so it must hold a timer object from the
    // start.
    state.clapperboardTimer->invalidate();
    // Without the scene file the mode still starts, just with no board, and a model already shown
    // is kept.
    if (NodePtr board = vc.cloneOfScene("art.scnassets/#UI/Clapperboard.scn")) {
        vc.removeTemporaryModel();
        board->setPosition(vc.pointInFrontOfCamera());
        board->setScale(Vector3(0.001f));
        vc.platform().scene().rootNode()->addChildNode(board);
        vc.art.temporaryDecoration.model = board;
        state.clapperboard = board;
        // The timer knows its own board: a later shown model is not its to take.
        state.clapperboardTimer = vc.platform().runLoop().scheduledTimer(
            kClapperboardSeconds, false,
            [target = vc.selectorTarget(), weak = std::weak_ptr<Node>(board)](Timer&) {
                auto strong = target.lock();
                if (auto shown = weak.lock(); strong && shown) Cinematic(*strong->controller).removeClapperboard(shown);
            },
            "removeTemporaryDecoration");
    }
    vc.selectionHaptic();
}

void Cinematic::exitCinematic() {
    CinematicState& state = vc.cinematic;
    // An exit within the first 2.4 s comes before the timer has fired. It is stopped and the board
    // taken away at once, so neither reaches into the next mode.
    state.clapperboardTimer->invalidate();
    if (state.clapperboard) removeClapperboard(state.clapperboard);
    vc.disableDoubleTap();
    vc.disablePan();
    vc.disableLongPress();
    for (const auto& agent : vc.agents.agentsInScene) {
        if (agent && agent->nametagEnabled && agent->nametag) agent->nametag->setHidden(false);
    }
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setHidden(false);
    vc.launchHome();
}

void Cinematic::longPress(UIGestureRecognizer& sender) {
    // One hold reports several states, and acting on `began` alone makes it leave once. The entry
    // hides the exit button, so the hold stands in for it.
    if (sender.state() == GestureState::began) vc.exitButtonTapped();
}

// --- the clapperboard ---

void Cinematic::removeClapperboard(NodePtr board) {
    // By value: `board` may be the very field this clears.
    CinematicState& state = vc.cinematic;
    if (state.clapperboard == board) state.clapperboard.reset();
    // If another prop has since taken the shown-model slot, that prop stays and only the
    // clapperboard field has been cleared.
    if (vc.art.temporaryDecoration.model != board) return;
    board->removeFromParentNode();
    vc.art.temporaryDecoration.model.reset();
    // The pan enabled on entry ends with the board. Once another mode is running, its own pan
    // setting is left alone.
    if (vc.currentApp == microapps::Cinematic) vc.disablePan();
}

// --- recording ---

void Cinematic::recordingPress(UIGestureRecognizer& sender) {
    const CinematicState& state = vc.cinematic;
    if (sender.state() != GestureState::began) return;
    // The flags cover a recording from the request to start, through the running time, to the
    // answer to the stop. A hold during any of these is ignored, so two recordings cannot overlap.
    if (state.recordingStarting || state.recording || state.recordingStopping) return;
    startScreenRecording();
}

void Cinematic::startScreenRecording() {
    CinematicState& state = vc.cinematic;
    vc.mainButton->setBackgroundImage(std::string("Music Player Pause Icon"));
    vc.closeAssistantEditor();
    setHidden(true, {vc.leftMenuItemFour, vc.exitButton});
    ScreenRecorder* recorder = vc.platform().services().screenRecorder.get();
    if (!recorder || !recorder->isAvailable()) {
        // The pause icon is already set and two controls are hidden by now; startFailed puts them
        // back through restoreCameraChrome.
        startFailed("Screen recording is not available.");
        return;
    }
    // Raised before the call: if the recorder answered from inside startRecording, raising it
    // afterwards would overwrite the callback's false and block later starts.
    state.recordingStarting = true;
    recorder->startRecording([target = vc.selectorTarget()](std::optional<std::string> error) {
        auto strong = target.lock();
        if (!strong) return;
        ViewController& controller = *strong->controller;
        controller.cinematic.recordingStarting = false;
        if (error) {
            Cinematic(controller).startFailed(*error);
            return;
        }
        // Must be set before the first blink, since blinkRecordingButton returns at once while it
        // is false.
        controller.cinematic.recording = true;
        Cinematic(controller).blinkRecordingButton();
        controller.logLine("---> Vantiro: Started Video Recording!\n");
    });
    vc.selectionHaptic();
}

void Cinematic::startFailed(const std::string& why) {
    // Nothing records, so nothing may look as if it did.
    vc.logLine("---> Vantiro: Video recording did not start: " + why + "\n");
    restoreCameraChrome();
    vc.showTransientStatus("Recording Failed", 2.0);
}

void Cinematic::restoreCameraChrome() {
    CinematicState& state = vc.cinematic;
    state.recordingBlinkTimer->invalidate();
    UIButton& button = *vc.mainButton;
    // A stop can fall in either half of the blink, so opacity and border are set outright instead
    // of being toggled once more.
    button.setAlpha(1.0f);
    button.layer().borderWidth = 0.0f;
    button.layer().borderColor.reset();
    button.setBackgroundImage(std::string("Camera Final"));
    setHidden(false, {vc.exitButton, vc.statusLabel, vc.leftMenuItemFour});
}

void Cinematic::blinkRecordingButton() {
    CinematicState& state = vc.cinematic;
    // Each step books the next one as a one-shot timer, so this test ends the chain once the
    // recording is over.
    if (!state.recording) return;
    if (vc.mainButton->alpha() != 1.0f) {
        vc.unfadeRecordingButton();
    } else {
        vc.fadeRecordingButton();
    }
    state.recordingBlinkTimer->invalidate();
    state.recordingBlinkTimer = vc.platform().runLoop().scheduledTimer(
        kRecordingBlinkSeconds, false,
        [target = vc.selectorTarget()](Timer&) {
            if (auto strong = target.lock()) Cinematic(*strong->controller).blinkRecordingButton();
        },
        "blinkRecordingButton");
}

void Cinematic::stopScreenRecording() {
    CinematicState& state = vc.cinematic;
    if (!state.recording) return;
    // Lowered before the recorder answers, so a second press cannot send a second stop.
    // `recordingStopping` takes over and holds off a new recording until recordingStopped clears
    // it.
    state.recording = false;
    state.recordingStopping = true;
    ScreenRecorder* recorder = vc.platform().services().screenRecorder.get();
    if (recorder) {
        recorder->stopRecording([target = vc.selectorTarget()](bool previewAvailable, std::optional<std::string> error) {
            if (auto strong = target.lock()) Cinematic(*strong->controller).recordingStopped(previewAvailable, error);
        });
    } else {
        // Calls the handler directly, because no callback will come; otherwise `recordingStopping`
        // would stay set.
        recordingStopped(false, std::string("Screen recording is not available."));
    }
    restoreCameraChrome();
    vc.logLine("---> Vantiro: Stopped Video Recording!\n");
}

void Cinematic::recordingStopped(bool previewAvailable, const std::optional<std::string>& error) {
    vc.cinematic.recordingStopping = false;
    ScreenRecorder* recorder = vc.platform().services().screenRecorder.get();
    // With no recorder there is no name, and without a name no preview opens below, even if one
    // was reported available.
    const auto fileName = recorder ? recorder->lastRecordingName() : std::nullopt;
    if (error) {
        // What was written stays where the recorder put it.
        vc.logLine("---> Vantiro: Stopping the video recording failed: " + *error + "\n");
        vc.showTransientStatus("Recording Not Saved", 2.0);
        return;
    }
    if (previewAvailable && fileName) presentPreview(*fileName);
}

void Cinematic::presentPreview(const std::string& fileName) {
    auto sheet = UIAlertController::make(std::string("Recording Saved"), fileName);
    // Builds a button's handler from a ScreenRecorder method. Controller and recorder are looked
    // up when the button is pressed, not when the sheet is built, so if either is gone by then the
    // press does nothing.
    auto withRecorder = [target = vc.selectorTarget()](void (ScreenRecorder::*action)()) {
        return [target, action](const UIAlertAction&) {
            auto strong = target.lock();
            if (!strong) return;
            if (ScreenRecorder* recorder = strong->controller->platform().services().screenRecorder.get()) {
                (recorder->*action)();
            }
        };
    };
    sheet->addAction(UIAlertAction{"Open", AlertActionStyle::defaultStyle, withRecorder(&ScreenRecorder::openLastRecording)});
    sheet->addAction(UIAlertAction{"Show in Folder", AlertActionStyle::defaultStyle,
                                   withRecorder(&ScreenRecorder::showLastRecordingInFolder)});
    sheet->addAction(UIAlertAction{"Done", AlertActionStyle::cancel, {}});
    vc.platform().chrome().alerts().present(sheet, true);
}

}  // namespace vantiro
