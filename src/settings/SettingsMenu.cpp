/*
 * Opens and closes the settings menu, answers its buttons and carries out the hard reset.
 * launchSettings builds the menu's look from the controller's state (handedness, developer view,
 * torch, virtual world), so running it again redraws the menu to match. A hard reset goes from
 * hardReset through resetWorld, which queues resetWorldNow on the main queue. That step clears
 * interface, scene and lists in turn, sets up fresh content and restarts the AR session, then puts
 * back the Settings or DevTools mode if the user was in it.
 */
#include "settings/SettingsMenu.h"

#include "agents/AgentFactory.h"
#include "media/BackgroundMusic.h"
#include "media/WebBrowser.h"
#include "settings/AdvancedSettings.h"
#include "settings/OKAlert.h"
#include "tools/ClockTool.h"
#include "tutorials/Tutorials.h"

#include "platform/Platform.h"
#include "platform/scene/SceneContentReset.h"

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
    // The table points at the controller's own label references, so the loop works on them without
    // copying; exitSettings hides the same four.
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
        // The torch mode is read under the configuration lock, released once the image is set. The
        // image offers the opposite of the present state: a lit torch shows "Flash Off Button". If
        // the lock fails, the button keeps its image.
        if (torch->lockForConfiguration(&error)) {
            vc.rightMenuItemThree->setBackgroundImage(
                std::string(torch->torchMode() == TorchMode::on ? "Flash Off Button" : "Flash On Button"));
            torch->unlockForConfiguration();
        } else {
            vc.consoleLine(error);
        }
    }
    // Shown here only inside a virtual world; exitSettings, toBookbag and an ordinary tap hide it
    // again.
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
    // Until the settings tutorial is complete this moves the tutorial on instead of opening the
    // panel. The alpha goes back to 1 because launchSettings dims the left button to 0.4.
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
    // Only queued here, so the alert below is presented before the world is cleared.
    resetWorld();
    presentOKAlert(vc, "Hard Reset Vantiro!", std::string("The world and all tutorial progress has been reset!"));
    vc.selectionHaptic();
    vc.selectionHaptic();
}

// The queued call builds a new SettingsMenu from the controller it is handed, so this object need
// not exist by then.
void SettingsMenu::resetWorld() {
    // The caller returns first; the reset runs on the main queue.
    vc.onMainQueue([](ViewController& controller) { SettingsMenu(controller).resetWorldNow(); });
}

void SettingsMenu::resetWorldNow() {
    vc.setStatusText("Resetting..");
    vc.tipsLabel->setText(std::string());
    vc.bookbagView->setHidden(true);
    vc.settingsView->setHidden(true);
    vc.rightButtonStockView();
    vc.rightMenuItemOneStockView();
    vc.rightMenuItemTwoStockView();
    vc.rightMenuItemThreeStockView();
    vc.rightMenuItemFourStockView();
    vc.leftButtonStockView();
    vc.leftMenuItemOneStockView();
    vc.leftMenuItemTwoStockView();
    vc.leftMenuItemThreeStockView();
    vc.leftMenuItemFourStockView();
    vc.mainButtonStockView();
    vc.exitButtonStockView();

    // The launcher panel hangs on the camera, which the reset keeps: it goes
    // by hand, and a fresh one is hung below.
    vc.vr.currentAngleY = 0.0f;
    if (vc.vr.glassesUI) vc.vr.glassesUI->removeFromParentNode();
    // prepareLaunchScreen loads a panel only when this pointer is empty; without the reset it
    // would hang the old one again.
    vc.vr.glassesUI.reset();

    vc.agents.mindloomTimer->invalidate();
    vc.agents.agentsInScene.clear();
    // The music plays on the camera node, which stays: stop it and the
    // timer that would start the next song.
    BackgroundMusic(vc).resetPlayer();
    // This empties the scene only. The controller's lists are separate and, if not cleared as
    // well, would go on naming content that is no longer there.
    removeAllContentKeepingPointOfView(vc.platform().scene());
    vc.agents.agentIDRegistry.clear();

    vc.sceneView->debugOptions = 0;
    vc.debugView = false;
    vc.vr.vrMode = false;
    vc.assistantEditorOpen = false;
    vc.camera.frontFlashEnabled = false;
    vc.art.currentSticker = 0;
    vc.art.currentColor = 0;
    vc.platform().session().pause();

    vc.art.strokesInScene.clear();
    vc.art.penStrokes.clear();
    vc.art.stickersInScene.clear();
    vc.art.decosInScene.clear();
    vc.art.temporaryDecoration.model.reset();
    vc.pointer.pointersInScene.clear();
    vc.pointer.cursorsInScene.clear();
    vc.pointer.planesInScene.clear();
    vc.camera.photosInScene.clear();
    vc.agents.treatsInScene.clear();
    vc.camera.quedPhoto.reset();
    vc.vr.VRWorld.reset();

    vc.rightMenuItemThree->setBackgroundImage(std::string("Flash On Button"));
    WebBrowser(vc).preloadHomePage();
    AdvancedSettings(vc).prepareLaunchScreen();
    ClockTool(vc).placeClock();
    vc.playUISound("UISound - Reset");
    vc.selectionHaptic();
    // With these options ARKit starts tracking afresh and drops its anchors, so the old origin is
    // gone; the content placed against it has been cleared above.
    vc.platform().session().run(vc.configuration, ARRunOptions::resetTracking | ARRunOptions::removeExistingAnchors);
    // Called by hand to repeat the controller's set-up. The mode's own buttons are put back after
    // it, so they have the last word.
    vc.viewDidLoad();

    // A reset in the middle of the settings tutorial stays in the menu. At settings3/7 items two
    // and three are hidden, at settings4/7 only item two.
    if (vc.tutorials.tutName == "Settings") {
        vc.enterMode(microapps::Settings);
        vc.settingsView->setHidden(false);
        vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Left Hand Button" : "Right Hand Button"));
        // The tutorial's early steps keep the items it has not reached yet out of sight.
        if (Tutorials(vc).headIs("settings3/7")) {
            vc.rightMenuItemTwo->setHidden(true);
            vc.rightMenuItemThree->setHidden(true);
        } else if (Tutorials(vc).headIs("settings4/7")) {
            vc.rightMenuItemTwo->setHidden(true);
        }
    } else if (vc.currentApp == microapps::Settings || vc.currentApp == microapps::DevTools) {
        // The stock views above are Home's look: the mode's own entry puts its buttons back.
        vc.launch(vc.currentApp);
    }

    // The timer may fire after the controller has gone, so it holds a weak reference: lock then
    // yields null and no agent is spawned. It fires once, after two seconds.
    std::weak_ptr<ViewController::SelectorTarget> target = vc.selectorTarget();
    vc.platform().runLoop().scheduledTimer(
        2.0, false,
        [target](Timer&) {
            if (auto strong = target.lock()) AgentFactory(*strong->controller).spawnAgentAtPointer();
        },
        "spawnAgentAtPointer");
}

}  // namespace vantiro
