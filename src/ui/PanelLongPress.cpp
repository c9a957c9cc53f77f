// Holding a panel button, and the handedness switch of the Settings menu.
//
// A long press on a panel button means one thing only: in Settings it is the
// hard reset; everywhere else it writes a warning that names the button.
// The handedness toggle is the right button's action in Settings.
//
// Map: button descriptions | long press | hard reset | handedness toggle.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/ui/UIAlertController.h"

#include <array>
#include <utility>

namespace vantiro {

void ViewController::longPressUIButtonWithButton(UIButton& button) {
    if (currentApp == microapps::Settings) {
        hardReset();
        return;
    }
    // The log names the button as a person would ("left menu item one").
    const std::array<std::pair<const ButtonRef*, const char*>, 11> descriptions = {{
        {&leftButton, "left"},
        {&rightButton, "right"},
        {&exitButton, "exit"},
        {&leftMenuItemOne, "left menu item one"},
        {&leftMenuItemTwo, "left menu item two"},
        {&leftMenuItemThree, "left menu item three"},
        {&leftMenuItemFour, "left menu item four"},
        {&rightMenuItemOne, "right menu item one"},
        {&rightMenuItemTwo, "right menu item two"},
        {&rightMenuItemThree, "right menu item three"},
        {&rightMenuItemFour, "right menu item four"},
    }};
    std::string description = button.name();
    for (const auto& [ref, text] : descriptions) {
        if (ref->get() == &button) description = text;
    }
    logLine("-> Vantiro Warning: Did nothing when the user long pressed the " + description + " button in " +
            std::string(microappName(currentApp)) + "!\n");
}

void ViewController::hardReset() {
    logLine("-> Vantiro: Started hard reset of Vantiro!");
    resetTutorials();
    // The world reset (scene emptied, session re-run, view loaded again): filled by the resets.
    auto alert = UIAlertController::make(std::string("Hard Reset Vantiro!"),
                                         std::string("The world and all tutorial progress has been reset!"));
    alert->addAction(UIAlertAction{"OK", AlertActionStyle::defaultStyle, {}});
    platform_.chrome().alerts().present(alert, true);
    selectionHaptic();
    selectionHaptic();
}

void ViewController::toggleHandedness() {
    if (leftyMode) {
        rightButton->setBackgroundImage(std::string("Right Hand Button"));
        setStatusText("Right Hand Mode");
        leftyMode = false;
        switchToRightHandLayout();
    } else {
        rightButton->setBackgroundImage(std::string("Left Hand Button"));
        setStatusText("Left Hand Mode");
        leftyMode = true;
        switchToLeftHandLayout();
    }
    storeLeftyMode();
}

}  // namespace vantiro
