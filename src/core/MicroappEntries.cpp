// Entering a mode. Every entry copies `currentApp` into `lastApp` and stores
// its own case before touching anything else (SaveLoad stores its case in
// both). The four hubs (Home, Bookbag, Settings, Art) and the wand sub-modes
// re-skin the panel here; the entries of the tools swap the mode and set the
// status text, and each tool adds the rest of its entry as it is built.
#include "core/ViewController.h"

#include "platform/Platform.h"

namespace vantiro {

namespace {

// The list is built on the first call and then shared by reference. `launchHome` assigns it to
// `steps`, which makes a copy, so later changes to `steps` don't reach it.
const std::vector<std::string>& introSteps() {
    static const std::vector<std::string> steps = {"intro1/4", "intro2/4", "intro3/4", "intro4/4"};
    return steps;
}

}  // namespace

// Maps a mode to its entry and reports whether it has one. The result says nothing about how the
// entry went, and a refused mode changes no field.
bool ViewController::launch(microapps app) {
    switch (app) {
        case microapps::Home: launchHome(); return true;
        case microapps::Bookbag: launchBookbag(); return true;
        case microapps::Settings: launchSettings(); return true;
        case microapps::Web: launchWeb(); return true;
        case microapps::Art: launchArt(); return true;
        case microapps::Camera: launchCamera(); return true;
        case microapps::Selfie: launchSelfie(); return true;
        case microapps::Brush: launchBrush(); return true;
        case microapps::Sticker: launchSticker(); return true;
        case microapps::Decoration: launchDecoration(); return true;
        case microapps::Palette: launchPalette(); return true;
        case microapps::Wand: launchWand(); return true;
        case microapps::Positioning: launchPositioning(); return true;
        // The two texts go to different places: "Pinch to Scale" is shown as the status, while
        // "Scale" completes an image name. Rotating takes the same route with its own pair.
        case microapps::Scaling: launchWandSubmode(microapps::Scaling, "Pinch to Scale", "Scale"); return true;
        case microapps::Rotating: launchWandSubmode(microapps::Rotating, "Swipe to Rotate", "Rotate"); return true;
        case microapps::Grab: launchGrab(); return true;
        case microapps::Safari: launchSafari(); return true;
        case microapps::AdvancedSettings: launchAdvancedSettings(); return true;
        case microapps::BackgroundMusic: launchBackgroundMusic(); return true;
        case microapps::Multiplayer: launchMultiplayer(); return true;
        case microapps::Cinematic: launchCinematic(); return true;
        case microapps::SaveLoad: launchSaveLoad(); return true;
        case microapps::Ruler: launchRuler(); return true;
        case microapps::Clock: launchClock(); return true;
        case microapps::DevSettings: launchDevSettings(); return true;
        case microapps::DevTools: launchDevTools(); return true;
        case microapps::VR: launchVR(); return true;
        case microapps::Predict: launchPredict(); return true;
        case microapps::Credits: launchCredits(); return true;
        case microapps::FlightMode: launchFlightMode(); return true;
        case microapps::MLTrainer: launchMLTrainer(); return true;
        // Intro is entered by the tutorial step decoder; the others by nothing.
        case microapps::Intro:
        case microapps::Minigames:
        case microapps::Coupon:
        case microapps::ModelViewer:
        case microapps::Advertisement:
            return false;
    }
    // Only a number outside the listed cases, for instance one cast from an integer, gets past the
    // switch to this line.
    return false;
}

// The shared first step of most tool entries. It asks for the text of `app` after the swap, so
// `currentApp` already names the new mode while the text is looked up. An empty outer optional
// keeps the old label; a filled one with an empty inner value clears it.
void ViewController::enterWithStatusText(microapps app) {
    lastApp = currentApp;
    currentApp = app;
    if (auto text = statusTextFor(app)) setStatusText(*text);
}

void ViewController::removeLastPointer() {
    // `back()` is undefined on an empty vector, so the empty test guards the null test, which in
    // turn guards the call. The entry itself stays in the list.
    if (!pointersInScene.empty() && pointersInScene.back()) pointersInScene.back()->removeFromParentNode();
}

void ViewController::removeShortcutCursor() {
    if (!cursorsInScene.empty() && cursorsInScene.back()) cursorsInScene.back()->removeFromParentNode();
    // Clearing comes after the detach because the last entry is the only way used here to reach
    // the node.
    cursorsInScene.clear();
}

void ViewController::removeTemporaryModel() {
    // The model leaves the scene but the field keeps its reference, so a non-null model doesn't
    // prove that something is on show.
    if (temporaryDecoration.model) temporaryDecoration.model->removeFromParentNode();
}

// Brings the panel back to its stock look, whichever mode was left: the three main buttons are
// restored first, then the views other modes may have opened are hidden, and last the pointer,
// cursor and status text go. The interface must already be bound, because the references are used
// without null tests.
void ViewController::launchHome() {
    lastApp = currentApp;
    currentApp = microapps::Home;
    mainButtonStockView();
    leftButtonStockView();
    rightButtonStockView();
    // The casts give the list a single element type, which a range-for over a braced list needs.
    // The raw pointers are only borrowed for the loop; the outlets keep ownership.
    for (UIView* view : {static_cast<UIView*>(screenCenterLeftButton.get()),
                         static_cast<UIView*>(screenCenterRightButton.get()), static_cast<UIView*>(exitButton.get()),
                         static_cast<UIView*>(optionButton.get()), webView.get(), settingsView.get(),
                         bookbagView.get()}) {
        view->setHidden(true);
    }
    statusLabel->setHidden(false);
    exitButtonTopConstraint->setConstant(25.0f);
    // Applies the new constraint constant now instead of at the next layout pass, so it has to
    // follow the change above.
    platform_.chrome().rootView().layoutIfNeeded();
    removeLastPointer();
    removeShortcutCursor();
    // Passing no text empties the label, which itself stays visible from the step above.
    setStatusText(std::nullopt);
    // Outside a virtual world this entry makes no gesture call of its own.
    if (vrMode) {
        enableUpSwipe();
        enableDownSwipe();
    }
    // Until the intro is marked complete, each return to Home shows the tutorial button and puts
    // `steps` back to the full list, starting at "intro1/4".
    if (!introTutComplete) {
        tutorialButton->setHidden(false);
        steps = introSteps();
        // The tutorial engine starts the intro here.
    }
}

// The counterpart of `launchSettings`: it opens the left menu and closes the right one, and both
// write their own four labels. A change to what one hub shows or hides usually needs a matching
// change in the other.
void ViewController::launchBookbag() {
    lastApp = currentApp;
    currentApp = microapps::Bookbag;
    removeShortcutCursor();
    leftButton->setAlpha(1.0f);
    rightButton->setAlpha(0.4f);
    bookbagView->setHidden(false);
    // The table stores pointers to the label references, so no shared pointer is copied. They
    // point at members of this controller and can't dangle during the loop.
    const std::array<std::pair<const LabelRef*, const char*>, 4> labels = {{
        {&leftMenuItemOneLabel, "Web"},
        {&leftMenuItemTwoLabel, "Stickers"},
        {&leftMenuItemThreeLabel, "Decorations"},
        {&leftMenuItemFourLabel, "Brushes"},
    }};
    for (const auto& [label, text] : labels) {
        (*label)->setHidden(false);
        (*label)->setText(std::string(text));
    }
    leftButton->setHidden(false);
    exitButton->setHidden(true);
    settingsView->setHidden(true);
    leftButton->setBackgroundImage(std::string("3D Camera Button"));
    // The stock view comes last, so the right button ends up opaque again.
    rightButtonStockView();
    // Tool entries such as `launchGrab` switch single swipes off, so a hub that relies on all four
    // has to switch each one on again.
    enableUpSwipe();
    enableDownSwipe();
    enableLeftSwipe();
    enableRightSwipe();
    setStatusText("Bookbag");
}

// Opens the right menu and fits it to the current state: `leftyMode` picks the hand image, the
// scene's debug options pick the status text, the torch picks the flashlight image, and `vrMode`
// changes the first item.
void ViewController::launchSettings() {
    lastApp = currentApp;
    currentApp = microapps::Settings;
    rightButton->setAlpha(1.0f);
    leftButton->setAlpha(0.4f);
    leftButton->setBackgroundImage(std::string("Vantiro Bookbag Button"));
    rightButton->setBackgroundImage(std::string(leftyMode ? "Left Hand Button" : "Right Hand Button"));
    removeShortcutCursor();
    settingsView->setHidden(false);
    const std::array<std::pair<const LabelRef*, const char*>, 4> labels = {{
        {&rightMenuItemOneLabel, "Flight Mode"},
        {&rightMenuItemTwoLabel, "Advanced Settings"},
        {&rightMenuItemThreeLabel, "Flashlight"},
        {&rightMenuItemFourLabel, "Reset"},
    }};
    for (const auto& [label, text] : labels) {
        (*label)->setText(std::string(text));
        (*label)->setHidden(false);
    }
    bookbagView->setHidden(true);
    // Any debug option that is set counts, as the test is only for a value other than zero.
    setStatusText(sceneView->debugOptions != 0 ? "Developer View On" : "Settings Menu");

    // The pointer is borrowed from the services and may be null. With no device, or a device
    // without a torch, the item keeps the image it had.
    if (TorchDevice* torch = platform_.services().torch.get(); torch && torch->hasTorch()) {
        std::string error;
        if (torch->lockForConfiguration(&error)) {
            // The image names the opposite of the present state: a torch that is on gives "Flash
            // Off Button".
            rightMenuItemThree->setBackgroundImage(
                std::string(torch->torchMode() == TorchMode::on ? "Flash Off Button" : "Flash On Button"));
            // Unlocking belongs in this branch only, because it must pair with a lock that was
            // obtained. When locking fails, the reason goes to the console and the rest of the
            // entry still runs.
            torch->unlockForConfiguration();
        } else {
            consoleLine(error);
        }
    }
    // Only the image and visibility change here; the label text set above stays "Flight Mode" in
    // both cases.
    if (vrMode) {
        rightMenuItemOne->setBackgroundImage(std::string("VR Walk Button"));
        rightMenuItemOne->setHidden(false);
    }
    enableUpSwipe();
    enableDownSwipe();
    enableRightSwipe();
    enableLeftSwipe();
    // The settings tutorial starts here (while settingsTutComplete is false) once tutorials exist.
}

void ViewController::launchArt() {
    lastApp = currentApp;
    currentApp = microapps::Art;
    rightButton->setAlpha(1.0f);
    mainButton->setBackgroundImage(std::string("3D Stickers Button"));
    // `leftyMode` swaps the two side images and leaves stickers in the middle. When it is true,
    // decorations are on the right and brushes on the left. Both lines test the flag, so they must
    // be changed together or one image appears twice.
    rightButton->setBackgroundImage(std::string(leftyMode ? "3D Decorations Button" : "3D Brush Button"));
    leftButton->setBackgroundImage(std::string(leftyMode ? "3D Brush Button" : "3D Decorations Button"));
    settingsView->setHidden(true);
    bookbagView->setHidden(true);
    exitButton->setHidden(false);
    setStatusText("3D Art Supplies");
    // The art tutorial starts here (while artTutComplete is false) once tutorials exist.
}

// The common entry for Scaling and Rotating. The status text comes from the caller and not from
// `statusTextFor`. With the side buttons and the exit button hidden, the main button carries the
// wand image.
void ViewController::launchWandSubmode(microapps mode, const std::string& statusText, const std::string& imageSuffix) {
    lastApp = currentApp;
    currentApp = mode;
    setStatusText(statusText);
    exitButton->setHidden(true);
    rightButton->setHidden(true);
    leftButton->setHidden(true);
    rightMenuItemFour->setHidden(true);
    mainButton->setBackgroundImage(std::string("3D Wand Button"));
    // The suffix follows a fixed prefix that ends in a space, so "Scale" gives "3D Wand Scale". It
    // must complete an existing image name.
    leftMenuItemFour->setBackgroundImage("3D Wand " + imageSuffix);
}

// Doesn't go through `launchWandSubmode`, so the buttons keep the look of the mode that was left.
void ViewController::launchPositioning() {
    lastApp = currentApp;
    currentApp = microapps::Positioning;
    setStatusText("Positioning");
    // The wand completes this entry (chrome, moving the selection) when it is built.
}

void ViewController::launchSaveLoad() {
    // The one entry that records itself as the previous mode too.
    lastApp = microapps::SaveLoad;
    // After this, `lastApp` can't tell where the user came from: entering from Settings leaves
    // SaveLoad in both fields.
    currentApp = microapps::SaveLoad;
    if (auto text = statusTextFor(microapps::SaveLoad)) setStatusText(*text);
    disableDoubleTap();
    // The save slots complete this entry when they are built.
}

// The tools complete these entries as they are built; until then each swaps
// the mode, shows the mode's status text and switches the gestures the mode
// listens to.
void ViewController::launchWeb(std::optional<std::string> /*url*/) { enterWithStatusText(microapps::Web); }

// Gesture switches carry over between modes, and an entry changes only those it names. Pinch,
// which `launchBrush` turns on, isn't mentioned here and so isn't reset by this entry.
void ViewController::launchCamera() {
    enterWithStatusText(microapps::Camera);
    enableDoubleTap();
    enableUpSwipe();
    enableDownSwipe();
    disablePan();
}

void ViewController::launchSelfie() { enterWithStatusText(microapps::Selfie); }

void ViewController::launchBrush() {
    enterWithStatusText(microapps::Brush);
    // The argument is the minimum press time in seconds. Each mode that wants long presses passes
    // its own: 0.1 here, 0.2 in `launchCinematic`.
    enableLongPress(0.1);
    enablePinch();
    enableRightSwipe();
    enableLeftSwipe();
    disableDoubleTap();
    disableUpSwipe();
    disableDownSwipe();
    // This block must stay below the two disable calls, because the last call for a gesture
    // decides its state. Vertical swipes end up off normally and on in a virtual world; pan is
    // touched only in the second case.
    if (vrMode) {
        // A virtual world keeps flying with the vertical swipes.
        enableUpSwipe();
        enableDownSwipe();
        disablePan();
    }
}

void ViewController::launchSticker() {
    enterWithStatusText(microapps::Sticker);
    enablePinch();
    enableUpSwipe();
    enableDownSwipe();
    disablePan();
    disableLongPress();
}

void ViewController::launchDecoration() {
    enterWithStatusText(microapps::Decoration);
    // With the sideways swipes off, a sideways drag is left to the pan enabled below.
    disableRightSwipe();
    disableLeftSwipe();
    disableLongPress();
    enableDoubleTap();
    enablePinch();
    enablePan();
}

void ViewController::launchPalette() { enterWithStatusText(microapps::Palette); }
void ViewController::launchWand() { enterWithStatusText(microapps::Wand); }

void ViewController::launchGrab() {
    enterWithStatusText(microapps::Grab);
    disableLeftSwipe();
    disableRightSwipe();
    enablePan();
}

void ViewController::launchSafari() {
    enterWithStatusText(microapps::Safari);
    enableRightSwipe();
    enableLeftSwipe();
}

void ViewController::launchAdvancedSettings() {
    // The swap and the text come before the `glassesUI` test, so the mode is entered either way
    // and only the gestures differ.
    enterWithStatusText(microapps::AdvancedSettings);
    // Without the launcher panel there is nothing to turn or tap.
    if (!glassesUI) return;
    disableLeftSwipe();
    disableRightSwipe();
    enableDoubleTap();
    enablePan();
}

void ViewController::launchBackgroundMusic() {
    enterWithStatusText(microapps::BackgroundMusic);
    // Here the vertical swipes give way to the pan, where `launchGrab` turns off the horizontal
    // ones.
    disableUpSwipe();
    disableDownSwipe();
    enablePan();
}

void ViewController::launchMultiplayer() { enterWithStatusText(microapps::Multiplayer); }

void ViewController::launchCinematic() {
    enterWithStatusText(microapps::Cinematic);
    enableLongPress(0.2);
    enableDoubleTap();
    enablePan();
    enableUpSwipe();
    enableDownSwipe();
}

void ViewController::launchRuler() { enterWithStatusText(microapps::Ruler); }
void ViewController::launchClock() { enterWithStatusText(microapps::Clock); }

void ViewController::launchDevSettings() {
    enterWithStatusText(microapps::DevSettings);
    enableDoubleTap();
}

void ViewController::launchDevTools() { enterWithStatusText(microapps::DevTools); }

// Turns on all four swipes and turns the pan off, so a moving finger is read as a swipe.
void ViewController::launchVR() {
    enterWithStatusText(microapps::VR);
    enableUpSwipe();
    enableDownSwipe();
    disablePan();
    enableRightSwipe();
    enableLeftSwipe();
}

void ViewController::launchPredict() { enterWithStatusText(microapps::Predict); }
void ViewController::launchCredits() { enterWithStatusText(microapps::Credits); }
void ViewController::launchFlightMode() { enterWithStatusText(microapps::FlightMode); }
void ViewController::launchMLTrainer() { enterWithStatusText(microapps::MLTrainer); }

}  // namespace vantiro
