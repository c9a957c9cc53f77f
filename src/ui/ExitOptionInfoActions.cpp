// The option button, the tutorial banner and the three buttons of the info
// bar. (The exit button's action is `exitButtonTapped`, core/ExitButton.cpp.)
// The option and tutorial buttons fire no haptic; the three info buttons
// fire one first, before their switch. The option button's warning has its
// own wording; the info label button has none (it means nothing elsewhere).
//
// Map: option | tutorial | info label | info left | info right.
#include "core/ViewController.h"

namespace vantiro {

namespace {

// 25 -> 10 -> 5 -> 1 -> 25; anything else starts over at 25.
std::int64_t nextScanBatch(std::int64_t current) {
    switch (current) {
        case 25: return 10;
        case 10: return 5;
        case 5: return 1;
        default: return 25;
    }
}

}  // namespace

void ViewController::optionButtonTapped() {
    switch (currentApp) {
        case microapps::Clock:
            // Resets the timer: filled by the clock.
            break;
        case microapps::DevSettings:
            // The battery-saver toggle: filled by the developer tools.
            break;
        case microapps::DevTools:
            optionButton->setHidden(true);
            screenCenterLeftButton->setHidden(true);
            screenCenterRightButton->setHidden(true);
            if (temporaryDecoration.model) {
                removeTemporaryModel();
                launchWand();
            }
            break;
        case microapps::MLTrainer:
            scansRemaining = nextScanBatch(scansRemaining);
            optionButton->setTitle("+" + std::to_string(scansRemaining));
            break;
        default:
            logLine("-> Vantiro Warning: Did nothing when the option button was tapped in " +
                    std::string(microappName(currentApp)) + "!\n");
            break;
    }
}

void ViewController::tutorialButtonTapped() {
    switch (currentApp) {
        case microapps::Camera:
            // The banner shows the waiting photo here; a tap on it does nothing.
            break;
        case microapps::Selfie:
            closeAssistantEditor();
            break;
        case microapps::Ruler:
            // While the ruler tutorial runs, its next step: filled by the tutorials.
            break;
        default:
            // The next tutorial step (nothing while `steps` is empty): filled by the tutorials.
            break;
    }
}

void ViewController::infoLabelButtonTapped() {
    selectionHaptic();
    switch (currentApp) {
        case microapps::Grab:
            // Toggles the title between the agent's kind and name: filled by the agents' grab tool.
            break;
        case microapps::Credits:
            // Opens the product's or the maker's web page: filled by the credits.
            break;
        default:
            break;
    }
}

void ViewController::infoLeftButtonTapped() {
    selectionHaptic();
    switch (currentApp) {
        case microapps::Grab:
            // Removes the grabbed agent: filled by the agents' grab tool.
            break;
        case microapps::VR:
            // Mutes or unmutes the soundscape: filled by the music player.
            break;
        case microapps::Credits:
            // Between the product and the maker page: filled by the credits.
            break;
        default:
            buttonWarning("LIB");
            break;
    }
}

void ViewController::infoRightButtonTapped() {
    selectionHaptic();
    switch (currentApp) {
        case microapps::Grab:
            // Clones the grabbed agent: filled by the agents' grab tool.
            break;
        case microapps::VR:
            mainButton->setHidden(false);
            screenCenterLeftButton->setHidden(true);
            screenCenterRightButton->setHidden(true);
            hideInfoSheet();
            launchFlightMode();
            break;
        case microapps::Credits:
            // Asks the store for a review: filled by the credits.
            break;
        default:
            buttonWarning("RIB");
            break;
    }
}

}  // namespace vantiro
