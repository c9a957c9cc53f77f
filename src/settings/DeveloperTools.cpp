/*
 * Runs the DevSettings, DevTools and Multiplayer modes: each launch enters its mode, dresses the
 * shared buttons and stands a prop ahead. The modes share the controller's buttons and one
 * temporary model, so what one puts up the next has to hide, retitle or replace. toDevTools and
 * toDevSettings remove the prop and launch the other mode directly, while the exits clean up and
 * end in launchHome. Battery monitoring starts in launchDevSettings and stays on across a switch
 * to DevTools, until exitDevTools or hideDeveloperChrome stops it. Developer view is separate
 * state: the scene view's debug options together with debugView.
 */
#include "settings/DeveloperTools.h"

#include "art/Wand.h"
#include "settings/OKAlert.h"
#include "settings/ShownProp.h"
#include "tools/PlantIdentification.h"
#include "vr/VirtualWorlds.h"

#include "platform/Platform.h"
#include "platform/scene/SceneViewOptions.h"

namespace vantiro {

namespace {

// The threshold itself counts as high: 0.34 gives "Battery High", 0.33 "Battery Low", and the
// saver adds "Safety Mode" to either.
std::string batteryImage(float level, bool saver) {
    const bool high = level >= DeveloperTools::batteryHighLevel;
    if (saver) return high ? "Battery High Safety Mode" : "Battery Low Safety Mode";
    return high ? "Battery High" : "Battery Low";
}

float batteryLevel(ViewController& vc) {
    auto& battery = vc.platform().services().battery;
    // Without a battery service the unknown level goes through the same comparison in batteryImage
    // as a real charge.
    return battery ? battery->batteryLevel() : kUnknownBatteryLevel;
}

}  // namespace

void DeveloperTools::launchDevSettings() {
    vc.enterToolMode(microapps::DevSettings);
    for (const auto& button : {vc.leftButton, vc.rightButton, vc.mainButton, vc.optionButton}) button->setHidden(false);
    vc.mainButton->setBackgroundImage(std::string("Vantiro Blank Button"));
    // The title names where the button leads, not the present mode: inside a virtual world it
    // reads AR.
    vc.mainButton->setTitle(std::string(vc.vr.vrMode ? "AR" : "VR"));
    vc.leftButton->setBackgroundImage(std::string("3D Tools Button"));
    vc.rightButton->setBackgroundImage(std::string("Delete Photo Button"));
    showPropAhead(vc, "art.scnassets/#UI/Wrench.scn", 0.02f);
    // Monitoring goes on before the level is read below, since iOS reports no real charge while it
    // is off.
    if (auto& battery = vc.platform().services().battery) battery->setBatteryMonitoringEnabled(true);
    vc.optionButton->setBackgroundImage(batteryImage(batteryLevel(vc), vc.batterySaverMode));
    vc.enableDoubleTap();
}

void DeveloperTools::launchDevTools() {
    vc.enterToolMode(microapps::DevTools);
    // Coming from DevSettings, the main button still carries its AR or VR title, which toDevTools
    // leaves for this line to clear.
    vc.mainButton->setTitle(std::string());
    showPropAhead(vc, "art.scnassets/#UI/Admin Wrench.scn", 0.02f);
    for (const auto& button : {vc.leftButton, vc.rightButton, vc.mainButton, vc.optionButton}) button->setHidden(false);
    vc.mainButton->setBackgroundImage(std::string("3D Prediction Button"));
    vc.leftButton->setBackgroundImage(std::string("Search"));
    vc.rightButton->setBackgroundImage(std::string("AE-Rotating"));
    vc.optionButton->setBackgroundImage(std::string("3D Wand Button"));
}

void DeveloperTools::launchMultiplayer() {
    vc.enterToolMode(microapps::Multiplayer);
    vc.setStatusText("Multiplayer - Coming Soon!");
    for (const auto& button : {vc.leftButton, vc.rightButton, vc.mainButton}) {
        button->setHidden(true);
        button->setBackgroundImage(std::string("Vantiro Blank Button"));
    }
    showPropAhead(vc, "art.scnassets/#UI/Add Friend.scn", 0.0015f);
    vc.scheduleRefreshLabel(1.5);
    if (!vc.requestedReview) {
        if (auto& review = vc.platform().services().storeReview) review->requestReview();
    }
}

void DeveloperTools::toggleDeveloperView() {
    // The overlays decide, not debugView. developerViewOn, developerViewOff and resetWorldNow in
    // SettingsMenu write the two together.
    if (vc.sceneView->debugOptions != 0) {
        developerViewOff();
        presentOKAlert(vc, "Disabled Developer View", std::string());
    } else {
        developerViewOn();
        presentOKAlert(vc, "Enabled Developer View",
                       std::string("This view allows developers to see how things are going in the background! "
                                   "Disable Developer View here or press the reset button in the settings menu!"));
    }
}

void DeveloperTools::developerViewOn() {
    vc.setPlaneNodesVisible(true);
    vc.sceneView->debugOptions = showFeaturePoints | showWorldOrigin | showWireframe;
    vc.setStatusText("Developer View On");
    vc.debugView = true;
    // Run without reset options, an ARKit session keeps its tracking and anchors, so the world
    // stays in place while the overlays come on.
    vc.platform().session().run(vc.configuration, ARRunOptions::none);
}

void DeveloperTools::developerViewOff() {
    vc.setPlaneNodesVisible(false);
    vc.sceneView->debugOptions = 0;
    vc.showTransientStatus("Developer View Off", 3.5);
    vc.debugView = false;
    vc.rerunSession(ARRunOptions::none);
}

void DeveloperTools::toggleBatterySaver() {
    const float level = batteryLevel(vc);
    vc.batterySaverMode = !vc.batterySaverMode;
    // Drawn after the flip, so the image shows the new state: at a charge of 0.5, turning the
    // saver on gives "Battery High Safety Mode".
    vc.optionButton->setBackgroundImage(batteryImage(level, vc.batterySaverMode));
    if (vc.batterySaverMode) {
        presentOKAlert(vc, "Enabled Battery Saver Mode",
                       std::string("Haptic vibrations have been disabled. This device may also perform at a "
                                   "decreased frame rate!"));
    } else {
        presentOKAlert(vc, "Disabled Battery Saver Mode", std::string());
    }
}

void DeveloperTools::resetTutorialProgress() {
    vc.setStatusText("Resetting tutorials..");
    vc.resetTutorials();
    vc.scheduleRefreshLabel(2.0);
    presentOKAlert(vc, "Reset All Tutorials",
                   std::string("Your completed tutorials have been reset and can be completed again!"));
    vc.playUISound("UISound - Undo");
}

void DeveloperTools::exitDevSettings() {
    vc.mainButton->setTitle(std::string());
    exitDevTools();
}

void DeveloperTools::exitDevTools() {
    // Needed from DevTools too, as toDevTools does not stop the monitoring that DevSettings began.
    if (auto& battery = vc.platform().services().battery) battery->setBatteryMonitoringEnabled(false);
    vc.optionButton->setHidden(true);
    vc.removeTemporaryModel();
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.disablePan();
    vc.disableDoubleTap();
    vc.launchHome();
}

void DeveloperTools::exitMultiplayer() {
    vc.removeTemporaryModel();
    vc.disablePan();
    vc.launchHome();
}

void DeveloperTools::toDevTools() {
    vc.removeTemporaryModel();
    launchDevTools();
}

void DeveloperTools::toDevSettings() {
    if (!vc.pointer.cursorsInScene.empty()) vc.removeShortcutCursor();
    vc.removeTemporaryModel();
    launchDevSettings();
}

void DeveloperTools::openPredict() {
    vc.optionButton->setHidden(true);
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    PlantIdentification(vc).launchPredict();
}

void DeveloperTools::handShownModelToWand() {
    vc.optionButton->setHidden(true);
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    // The model is checked before it is removed. With none shown, the buttons are still put away
    // but the wand does not launch.
    if (vc.art.temporaryDecoration.model) {
        vc.removeTemporaryModel();
        Wand(vc).launchWand();
    }
}

// With the left button showing and the right one hidden neither branch applies, and both stay as
// they are.
void DeveloperTools::toggleScreenCenterButtons() {
    if (vc.screenCenterLeftButton->isHidden()) {
        vc.screenCenterLeftButton->setHidden(false);
        vc.screenCenterRightButton->setHidden(false);
    } else if (!vc.screenCenterRightButton->isHidden()) {
        vc.screenCenterLeftButton->setHidden(true);
        vc.screenCenterRightButton->setHidden(true);
    }
}

void DeveloperTools::devToolsTap(UIGestureRecognizer& sender) {
    vc.nodeTapOrCursor(sender, [this] {
        // The model is looked up when the callback runs, so with none shown at that moment nothing
        // is hidden.
        if (const NodePtr& model = vc.art.temporaryDecoration.model) model->setHidden(true);
    });
}

void DeveloperTools::toggleVirtualWorld() {
    if (vc.vr.vrMode) {
        VirtualWorlds(vc).leaveVirtualWorld();
        return;
    }
    vc.disablePan();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.removeTemporaryModel();
    VirtualWorlds(vc).launchVR();
}

// Unlike exitDevTools it neither removes the prop nor goes Home, so the caller must do what its
// own way out needs.
void DeveloperTools::hideDeveloperChrome() {
    vc.mainButton->setTitle(std::string());
    if (auto& battery = vc.platform().services().battery) battery->setBatteryMonitoringEnabled(false);
    vc.rightMenuItemOne->setHidden(true);
    vc.optionButton->setHidden(true);
}

}  // namespace vantiro
