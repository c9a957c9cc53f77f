#include "settings/DeveloperTools.h"

#include "art/Wand.h"
#include "platform/Platform.h"
#include "tools/PlantIdentification.h"
#include "vr/VirtualWorlds.h"

namespace vantiro {

void DeveloperTools::launchDevSettings() {
    vc.enterToolMode(microapps::DevSettings);
    vc.enableDoubleTap();
    // DeveloperTools: devSettingsChrome
}

void DeveloperTools::launchDevTools() {
    vc.enterToolMode(microapps::DevTools);
    // DeveloperTools: devToolsChrome
}

void DeveloperTools::launchMultiplayer() {
    vc.enterToolMode(microapps::Multiplayer);
    // DeveloperTools: showMultiplayerProp
}

void DeveloperTools::exitDevSettings() {
    vc.mainButton->setTitle(std::string());
    exitDevTools();
}

void DeveloperTools::exitDevTools() {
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
    if (vc.art.temporaryDecoration.model) {
        vc.removeTemporaryModel();
        Wand(vc).launchWand();
    }
}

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

void DeveloperTools::hideDeveloperChrome() {
    vc.mainButton->setTitle(std::string());
    if (auto& battery = vc.platform().services().battery) battery->setBatteryMonitoringEnabled(false);
    vc.rightMenuItemOne->setHidden(true);
    vc.optionButton->setHidden(true);
}

}  // namespace vantiro
