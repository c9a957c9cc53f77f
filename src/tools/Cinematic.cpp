#include "tools/Cinematic.h"

#include "tutorials/Tutorials.h"

#include "platform/ui/gestures/UIGestureRecognizer.h"

namespace vantiro {

void Cinematic::launchCinematic() {
    vc.enterToolMode(microapps::Cinematic);
    Tutorials(vc).startUnlessComplete(tutorial::Cinematic);
    vc.enableLongPress(0.2);
    vc.enableDoubleTap();
    vc.enablePan();
    vc.enableUpSwipe();
    vc.enableDownSwipe();
    // Cinematic: hideChrome
}

void Cinematic::exitCinematic() {
    vc.removeTemporaryModel();
    vc.disableDoubleTap();
    vc.disablePan();
    vc.disableLongPress();
    for (const auto& agent : vc.agents.agentsInScene) {
        if (agent && agent->nametagEnabled && agent->nametag) agent->nametag->setHidden(false);
    }
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setHidden(false);
    vc.launchHome();
}

void Cinematic::longPress(UIGestureRecognizer& sender) {
    if (sender.state() == GestureState::began) vc.exitButtonTapped();
}

}  // namespace vantiro
