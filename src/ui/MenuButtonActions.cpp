// The main button, the two corner buttons and the screen-centre pair: what a
// tap does in each mode. Every action is a switch on `currentApp`; a mode
// without a meaning for the button writes the button's warning and changes
// nothing else. Main, left and right end with one selection haptic (never in
// battery-saver mode); the screen-centre pair has none.
//
// Rows whose work belongs to a tool that is not built yet are cases with a
// one-line comment naming that tool: the button means something there, so
// they write no warning.
//
// Map: the warning line | main button | left button | right button |
// screen-centre buttons.
#include "core/ViewController.h"

namespace vantiro {

namespace {

// A dimmed main or corner button (alpha 0.2 after a deletion, 0.4 faded)
// means no art piece is selected: only a fully opaque one acts.
bool isFullyOpaque(const UIButton& button) { return button.alpha() == 1.0f; }

}  // namespace

void ViewController::buttonWarning(std::string_view code) {
    logLine("-> Vantiro Warning: " + std::string(code) + " failed to do anything in " +
            std::string(microappName(currentApp)) + "\n");
}

void ViewController::mainButtonTapped() {
    switch (currentApp) {
        case microapps::Intro:
            // The next tutorial step: filled by the tutorials.
            break;
        case microapps::Home:
            removeShortcutCursor();
            launchSafari();
            break;
        case microapps::Bookbag:
        case microapps::Settings:
            launchSafari();
            break;
        case microapps::Web:
            launchHome();
            break;
        case microapps::Art:
            launchSticker();
            break;
        case microapps::Camera:
            // A 3D photo, or the end of a recording: filled by the camera and recording tools.
            break;
        case microapps::Selfie:
            // A selfie, or the end of a recording: filled by the camera and recording tools.
            break;
        case microapps::Brush:
            // The brush paints while the button is held (the frame step reads its highlight).
            consoleLine("Main Button Tapped during Brush");
            break;
        case microapps::Sticker:
            // Places the current sticker: filled by the sticker tool.
            break;
        case microapps::Decoration:
            // Places the current decoration: filled by the decorations tool.
            break;
        case microapps::Wand:
            if (isFullyOpaque(*mainButton)) {
                launchPositioning();
            } else {
                showTransientStatus("No Art Selected!", 2.0);
            }
            break;
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
            exitButtonTapped();  // back to the wand
            break;
        case microapps::Grab:
            statusLabel->setHidden(true);
            mainButton->setHidden(true);
            // The agents' grab tool fills the sheet with the carried agent.
            showInfoSheet();
            break;
        case microapps::Safari:
            // Spawns the next agent: filled by the agents' safari tool.
            break;
        case microapps::BackgroundMusic:
            // Play, pause or rebuild the song list: filled by the music player.
            break;
        case microapps::SaveLoad:
            // Saves the world map: filled by the save slots.
            break;
        case microapps::Ruler:
            // Places a ruler point: filled by the ruler.
            break;
        case microapps::Clock:
            // Start, pause, resume: filled by the clock.
            break;
        case microapps::DevSettings:
            // Into or out of a virtual world: filled by the VR tool.
            break;
        case microapps::DevTools:
            // Loads the classifier and opens the trainer: filled by plant identification.
            break;
        case microapps::FlightMode:
            // Walks on or stops: filled by the VR tool.
            break;
        case microapps::MLTrainer:
            scannedTrainingData.clear();
            showTransientStatus("Erased All Data!", 2.0);
            break;
        default:
            buttonWarning("MB");
            break;
    }
    selectionHaptic();
}

void ViewController::leftButtonTapped() {
    switch (currentApp) {
        case microapps::Intro:
            // The next tutorial step: filled by the tutorials.
            break;
        case microapps::Home:
            launchBookbag();
            break;
        case microapps::Bookbag:
            launchCamera();
            break;
        case microapps::Settings:
            rightMenuItemOne->setHidden(true);
            if (debugView) exitButton->setBackgroundImage(std::string("Exit Button"));
            launchBookbag();
            break;
        case microapps::Art:
            if (leftyMode) {
                launchBrush();
            } else {
                launchDecoration();
            }
            break;
        case microapps::Camera:
        case microapps::Selfie:
            // Saves the pending photo: filled by the camera tool.
            break;
        case microapps::Brush:
            // The previous colour (next when left-handed): filled by the brush tool.
            break;
        case microapps::Sticker:
            // The previous sticker (mirrored when left-handed): filled by the sticker tool.
            break;
        case microapps::Decoration:
            // The previous decoration (mirrored when left-handed): filled by the decorations tool.
            break;
        case microapps::Wand:
            if (isFullyOpaque(*leftButton)) {
                launchWandSubmode(microapps::Rotating, "Swipe to Rotate", "Rotate");
            } else {
                showTransientStatus("No Art Selected!", 2.0);
            }
            break;
        case microapps::BackgroundMusic:
            // The previous song (mirrored when left-handed): filled by the music player.
            break;
        case microapps::SaveLoad:
            // Loads the current slot's world: filled by the save slots.
            break;
        case microapps::Ruler:
            // Saves or discards the ruler snapshot: filled by the ruler.
            break;
        case microapps::Clock:
            // Minus (plus when left-handed): filled by the clock.
            break;
        case microapps::DevSettings:
            // The developer-view toggle: filled by the developer tools.
            break;
        case microapps::DevTools:
            optionButton->setHidden(true);
            screenCenterLeftButton->setHidden(true);
            screenCenterRightButton->setHidden(true);
            launchPredict();
            break;
        case microapps::FlightMode:
            if (vrWalk && vrWalk->isValid()) vrWalk->invalidate();
            mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
            launchBookbag();
            rightButton->setAlpha(1.0f);
            break;
        case microapps::MLTrainer:
            // Starts the scan capture: filled by plant identification.
            break;
        default:
            buttonWarning("LB");
            break;
    }
    selectionHaptic();
}

void ViewController::rightButtonTapped() {
    switch (currentApp) {
        case microapps::Intro:
            // The next tutorial step: filled by the tutorials.
            break;
        case microapps::Home:
        case microapps::Bookbag:
            launchSettings();
            break;
        case microapps::Settings:
            toggleHandedness();
            break;
        case microapps::Art:
            if (leftyMode) {
                launchDecoration();
            } else {
                launchBrush();
            }
            break;
        case microapps::Camera:
        case microapps::Selfie:
            // Discards the pending photo: filled by the camera tool.
            break;
        case microapps::Brush:
            // The next colour (previous when left-handed): filled by the brush tool.
            break;
        case microapps::Sticker:
            // The next sticker (mirrored when left-handed): filled by the sticker tool.
            break;
        case microapps::Decoration:
            // The next decoration (mirrored when left-handed): filled by the decorations tool.
            break;
        case microapps::Wand:
            if (isFullyOpaque(*rightButton)) {
                launchWandSubmode(microapps::Scaling, "Pinch to Scale", "Scale");
            } else {
                showTransientStatus("No Art Selected!", 2.0);
            }
            break;
        case microapps::BackgroundMusic:
            // The next song (mirrored when left-handed): filled by the music player.
            break;
        case microapps::SaveLoad:
            // Deletes the current slot's world: filled by the save slots.
            break;
        case microapps::Ruler:
            // Discards or saves the ruler snapshot: filled by the ruler.
            break;
        case microapps::Clock:
            // Plus (minus when left-handed): filled by the clock.
            break;
        case microapps::DevSettings:
            // The tutorial reset: filled by the developer tools.
            break;
        case microapps::DevTools:
            hardReset();
            break;
        case microapps::FlightMode:
            if (vrWalk && vrWalk->isValid()) vrWalk->invalidate();
            mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
            launchSettings();
            break;
        case microapps::MLTrainer:
            // Saves the scans: filled by plant identification.
            break;
        default:
            buttonWarning("RB");
            break;
    }
    selectionHaptic();
}

void ViewController::leftScreenCenterButtonTapped() {
    switch (currentApp) {
        case microapps::SaveLoad:
            // The previous save slot: filled by the save slots.
            break;
        case microapps::DevSettings:
            removeTemporaryModel();
            launchDevTools();
            break;
        case microapps::DevTools:
            if (!cursorsInScene.empty()) removeShortcutCursor();
            removeTemporaryModel();
            launchDevSettings();
            break;
        case microapps::VR:
            // The previous immersive world: filled by the VR tool.
            break;
        default:
            buttonWarning("LSC");
            break;
    }
}

void ViewController::screenCenterRightButtonTapped() {
    switch (currentApp) {
        case microapps::SaveLoad:
            // The next save slot: filled by the save slots.
            break;
        case microapps::DevSettings:
            removeTemporaryModel();
            launchDevTools();
            break;
        case microapps::DevTools:
            if (!cursorsInScene.empty()) removeShortcutCursor();
            removeTemporaryModel();
            launchDevSettings();
            break;
        case microapps::VR:
            // The next immersive world: filled by the VR tool.
            break;
        default:
            buttonWarning("RSC");
            break;
    }
}

}  // namespace vantiro
