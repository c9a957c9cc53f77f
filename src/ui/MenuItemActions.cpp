// The eight menu items: four in the left (bookbag) menu, four in the right
// (settings) menu. Same frame as the other panel buttons: a switch on
// `currentApp`, a warning with the item's code ("LMI1".."RMI4") for a mode
// without a meaning. The four left items and the second right item end with
// one selection haptic; the first and third right items never fire one, the
// fourth only in the undo rows of the tools that mark it.
//
// Rows whose work belongs to a tool that is not built yet are cases with a
// one-line comment naming that tool.
//
// Map: left items one to four | right items one to four.
#include "core/ViewController.h"

namespace vantiro {

void ViewController::leftMenuItemOneTapped() {
    switch (currentApp) {
        case microapps::Bookbag:
            playUISound("UISound - Soft Tap");
            if (homepage) launchWeb(homepage);
            break;
        case microapps::Brush:
            // Toggles the brush shape: filled by the brush tool.
            break;
        default:
            buttonWarning("LMI1");
            break;
    }
    selectionHaptic();
}

void ViewController::leftMenuItemTwoTapped() {
    switch (currentApp) {
        case microapps::Bookbag:
            launchSticker();
            break;
        case microapps::Brush:
            // Brush style "Default": filled by the brush tool.
            break;
        default:
            buttonWarning("LMI2");
            break;
    }
    selectionHaptic();
}

void ViewController::leftMenuItemThreeTapped() {
    // The lower two items bring the right corner button back to full strength
    // whatever the mode (tools dim it while their sub-panel is in use).
    rightButton->setAlpha(1.0f);
    switch (currentApp) {
        case microapps::Bookbag:
            launchDecoration();
            break;
        case microapps::Brush:
            // Brush style "Neon": filled by the brush tool.
            break;
        case microapps::Sticker:
            // Sticker style "2D Mode": filled by the sticker tool.
            break;
        case microapps::Camera:
            // Switches to the front camera: filled by the camera tool.
            break;
        case microapps::Selfie:
            // Back to the rear camera: filled by the camera tool.
            break;
        case microapps::Decoration:
            launchWand();
            break;
        case microapps::Ruler:
            // The ruler snapshot: filled by the ruler.
            break;
        default:
            buttonWarning("LMI3");
            break;
    }
    selectionHaptic();
}

void ViewController::leftMenuItemFourTapped() {
    rightButton->setAlpha(1.0f);
    switch (currentApp) {
        case microapps::Bookbag:
            launchBrush();
            break;
        case microapps::Brush:
            // Opens the sub-panel, or brush style "Metallic": filled by the brush tool.
            break;
        case microapps::Sticker:
            // Opens the sub-panel, or sticker style "3D Mode": filled by the sticker tool.
            break;
        case microapps::Camera:
            // Opens the sub-panel, or the flashlight: filled by the camera tool.
            break;
        case microapps::Selfie:
            // Opens the sub-panel, or the front flash: filled by the camera tool.
            break;
        case microapps::Decoration:
            if (assistantEditorOpen) {
                launchPalette();
            } else {
                openAssistantEditor();
            }
            break;
        case microapps::Palette:
        case microapps::Positioning:
        case microapps::Scaling:
        case microapps::Rotating:
            exitButtonTapped();
            break;
        case microapps::Wand:
            exitButtonTapped();  // back to Decoration
            openAssistantEditor();
            break;
        case microapps::Safari:
            openAssistantEditor();  // the nametag toggle
            break;
        case microapps::Ruler:
            // The unit toggle or the ruler's tutorial step: filled by the ruler.
            break;
        default:
            buttonWarning("LMI4");
            break;
    }
    selectionHaptic();
}

void ViewController::rightMenuItemOneTapped() {
    switch (currentApp) {
        case microapps::Settings:
            launchFlightMode();
            break;
        default:
            buttonWarning("RMI1");
            break;
    }
}

void ViewController::rightMenuItemTwoTapped() {
    switch (currentApp) {
        case microapps::Settings:
            if (settingsTutComplete) {
                launchAdvancedSettings();
                leftButton->setAlpha(1.0f);
            } else {
                // The next settings tutorial step: filled by the tutorials.
            }
            break;
        default:
            buttonWarning("RMI2");
            break;
    }
    selectionHaptic();
}

void ViewController::rightMenuItemThreeTapped() {
    switch (currentApp) {
        case microapps::Settings:
            // The flashlight toggle: filled by the camera tool.
            break;
        case microapps::Selfie:
            // Front flash on or off: filled by the camera tool.
            break;
        default:
            buttonWarning("RMI3");
            break;
    }
}

void ViewController::rightMenuItemFourTapped() {
    switch (currentApp) {
        case microapps::Settings:
            // The world reset: filled by the resets.
            break;
        case microapps::Camera:
            // Undoes the newest photo (with its haptic): filled by the camera tool.
            break;
        case microapps::Brush:
            // Undoes the newest stroke: filled by the brush tool.
            break;
        case microapps::Sticker:
            // Undoes the newest sticker: filled by the sticker tool.
            break;
        case microapps::Decoration:
            // Undoes the newest decoration: filled by the decorations tool.
            break;
        case microapps::Wand:
            // Deletes the selected piece: filled by the wand.
            break;
        case microapps::Safari:
            // Removes an agent: filled by the agents' safari tool.
            break;
        case microapps::Ruler:
            // Removes the last ruler point (with its haptic): filled by the ruler.
            break;
        default:
            buttonWarning("RMI4");
            break;
    }
}

}  // namespace vantiro
