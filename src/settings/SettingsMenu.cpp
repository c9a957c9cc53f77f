#include "settings/SettingsMenu.h"

#include "platform/Platform.h"
#include "platform/ui/UIAlertController.h"
#include "settings/AdvancedSettings.h"
#include "tutorials/Tutorials.h"

#include <array>
#include <utility>

namespace vantiro {

void SettingsMenu::launchSettings() {
    vc.enterMode(microapps::Settings);
    vc.rightButton->setAlpha(1.0f);
    vc.leftButton->setAlpha(0.4f);
    vc.leftButton->setBackgroundImage(std::string("Vantiro Bookbag Button"));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Left Hand Button" : "Right Hand Button"));
    vc.removeShortcutCursor();
    vc.settingsView->setHidden(false);
    const std::array<std::pair<const LabelRef*, const char*>, 4> labels = {{
        {&vc.rightMenuItemOneLabel, "Flight Mode"},
        {&vc.rightMenuItemTwoLabel, "Advanced Settings"},
        {&vc.rightMenuItemThreeLabel, "Flashlight"},
        {&vc.rightMenuItemFourLabel, "Reset"},
    }};
    for (const auto& [label, text] : labels) {
        (*label)->setText(std::string(text));
        (*label)->setHidden(false);
    }
    vc.bookbagView->setHidden(true);
    vc.setStatusText(vc.sceneView->debugOptions != 0 ? "Developer View On" : "Settings Menu");

    if (TorchDevice* torch = vc.platform().services().torch.get(); torch && torch->hasTorch()) {
        std::string error;
        if (torch->lockForConfiguration(&error)) {
            vc.rightMenuItemThree->setBackgroundImage(
                std::string(torch->torchMode() == TorchMode::on ? "Flash Off Button" : "Flash On Button"));
            torch->unlockForConfiguration();
        } else {
            vc.consoleLine(error);
        }
    }
    if (vc.vr.vrMode) {
        vc.rightMenuItemOne->setBackgroundImage(std::string("VR Walk Button"));
        vc.rightMenuItemOne->setHidden(false);
    }
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.enableRightSwipe();
    vc.enableLeftSwipe();
    Tutorials(vc).startUnlessComplete(tutorial::Settings);
}

void SettingsMenu::exitSettings() {
    vc.rightMenuItemOne->setHidden(true);
    for (const auto& label : {vc.rightMenuItemOneLabel, vc.rightMenuItemTwoLabel, vc.rightMenuItemThreeLabel,
                              vc.rightMenuItemFourLabel}) {
        label->setHidden(true);
    }
    vc.disableLeftSwipe();
    vc.disableRightSwipe();
    vc.disablePan();
    vc.launchHome();
}

void SettingsMenu::toBookbag() {
    vc.rightMenuItemOne->setHidden(true);
    if (vc.debugView) vc.exitButton->setBackgroundImage(std::string("Exit Button"));
    vc.launchBookbag();
}

void SettingsMenu::toggleHandedness() {
    if (vc.leftyMode) {
        vc.rightButton->setBackgroundImage(std::string("Right Hand Button"));
        vc.setStatusText("Right Hand Mode");
        vc.leftyMode = false;
        vc.switchToRightHandLayout();
    } else {
        vc.rightButton->setBackgroundImage(std::string("Left Hand Button"));
        vc.setStatusText("Left Hand Mode");
        vc.leftyMode = true;
        vc.switchToLeftHandLayout();
    }
    vc.storeLeftyMode();
}

void SettingsMenu::openAdvancedSettings() {
    if (vc.tutorials.settingsTutComplete) {
        AdvancedSettings(vc).launchAdvancedSettings();
        vc.leftButton->setAlpha(1.0f);
    } else {
        Tutorials(vc).nextStep();
    }
}

void SettingsMenu::tap() {
    // The tutorial's last tip asks for this tap: it completes the tutorial
    // (which closes the menu) instead of leaving it unfinished.
    if (vc.tutorials.tutName == "Settings" && Tutorials(vc).headIs("settings7/7")) {
        Tutorials(vc).nextStep();
        return;
    }
    vc.rightMenuItemOne->setHidden(true);
    vc.exitButtonTapped();
}

ModeStatusText SettingsMenu::statusText() const {
    return std::optional<std::string>{vc.debugView ? "Developer View On" : "Settings Menu"};
}

void SettingsMenu::hardReset() {
    vc.logLine("-> Vantiro: Started hard reset of Vantiro!");
    vc.resetTutorials();
    // SettingsMenu: resetWorld
    auto alert = UIAlertController::make(std::string("Hard Reset Vantiro!"),
                                         std::string("The world and all tutorial progress has been reset!"));
    alert->addAction(UIAlertAction{"OK", AlertActionStyle::defaultStyle, {}});
    vc.platform().chrome().alerts().present(alert, true);
    vc.selectionHaptic();
    vc.selectionHaptic();
}

}  // namespace vantiro
