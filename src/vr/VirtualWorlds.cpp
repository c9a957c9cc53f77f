#include "vr/VirtualWorlds.h"

#include "platform/Platform.h"
#include "settings/DeveloperTools.h"
#include "tutorials/FlightTutorial.h"

namespace vantiro {

void VirtualWorlds::launchVR() {
    vc.enterToolMode(microapps::VR);
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    vc.enableRightSwipe();
    vc.enableLeftSwipe();
    // VirtualWorlds: enterWorld
    if (!vc.platform().defaults().boolForKey("vrTutComplete")) FlightTutorial(vc).vrTutStep1();
}

void VirtualWorlds::launchFlightMode() {
    vc.enterToolMode(microapps::FlightMode);
    // VirtualWorlds: flightChrome
}

void VirtualWorlds::exitVR() {
    for (const auto& view : {vc.infoLeftButton, vc.infoRightButton, vc.rightButton, vc.leftButton, vc.mainButton}) {
        view->setHidden(false);
    }
    vc.statusLabel->setHidden(false);
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.hideInfoSheet();
    vc.launchHome();
    FlightTutorial(vc).vrTutStep1();
}

void VirtualWorlds::exitFlightMode() {
    vc.rightMenuItemOne->setHidden(true);
    stopWalking();
    vc.launchHome();
}

void VirtualWorlds::stopWalking() {
    if (vc.vr.vrWalk && vc.vr.vrWalk->isValid()) vc.vr.vrWalk->invalidate();
}

void VirtualWorlds::flightToBookbag() {
    stopWalking();
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.launchBookbag();
    vc.rightButton->setAlpha(1.0f);
}

void VirtualWorlds::flightToSettings() {
    stopWalking();
    vc.mainButton->setBackgroundImage(std::string("Vantiro Main Button"));
    vc.launch(microapps::Settings);
}

void VirtualWorlds::flightTap(UIGestureRecognizer& sender) {
    if (vc.vr.vrWalk && vc.vr.vrWalk->isValid()) {
        vc.mainButton->setBackgroundImage(std::string("VR Walk"));
        stopWalking();
    } else {
        vc.nodeTapOrCursor(sender);
    }
}

void VirtualWorlds::startFlightFromSheet() {
    vc.mainButton->setHidden(false);
    vc.screenCenterLeftButton->setHidden(true);
    vc.screenCenterRightButton->setHidden(true);
    vc.hideInfoSheet();
    launchFlightMode();
}

void VirtualWorlds::leaveVirtualWorld() {
    DeveloperTools(vc).hideDeveloperChrome();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    vc.disablePan();
    vc.removeTemporaryModel();
    if (vc.vr.VRWorld) vc.vr.VRWorld->removeFromParentNode();
    vc.vr.VRWorld.reset();
    vc.vr.vrMode = false;
    vc.sceneView->rendersCameraGrain = true;
    vc.sceneView->autoenablesDefaultLighting = true;
    vc.sceneView->automaticallyUpdatesLighting = true;
    vc.launchHome();
}

}  // namespace vantiro
