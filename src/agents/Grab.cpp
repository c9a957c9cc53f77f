#include "agents/Grab.h"

namespace vantiro {

void Grab::launchGrab() {
    vc.enterToolMode(microapps::Grab);
    vc.disableLeftSwipe();
    vc.disableRightSwipe();
    vc.enablePan();
    // Grab: grabChrome
}

void Grab::exitGrab() {
    vc.infoLeftButton->setHidden(false);
    if (!vc.blurredInfoView->isHidden()) vc.hideInfoSheet();
    vc.setStatusText(std::nullopt);
    vc.statusLabel->setHidden(false);
    for (const auto& item : {vc.leftMenuItemOne, vc.leftMenuItemThree, vc.leftMenuItemTwo}) item->setHidden(false);
    vc.enableLeftSwipe();
    vc.enableRightSwipe();
    vc.disablePan();
    // Grab: releaseGrabbedAgent
    vc.agents.grabbedAgent.reset();
    vc.launchHome();
}

void Grab::showAgentSheet() {
    vc.statusLabel->setHidden(true);
    vc.mainButton->setHidden(true);
    // Grab: fillAgentSheet
    vc.showInfoSheet();
}

void Grab::tap() {
    if (vc.leftButton->isHidden()) vc.toggleInfoSheet();
}

void Grab::carryGrabbedAgent() {
    const auto& agent = vc.agents.grabbedAgent;
    if (!agent || !agent->body) return;
    const pointerContext context = vc.planeContextAtCentre();
    agent->body->setWorldPosition(context.hitPosition.value_or(vc.pointInFrontOfCamera()));
}

}  // namespace vantiro
