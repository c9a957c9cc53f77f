#include "art/PinchChrome.h"

#include "platform/ui/gestures/UIPinchGestureRecognizer.h"

#include <array>

namespace vantiro {

float pinchVelocity(const UIGestureRecognizer& pinch) {
    const auto* recognizer = dynamic_cast<const UIPinchGestureRecognizer*>(&pinch);
    return recognizer ? recognizer->velocity() : 0.0f;
}

void PinchChrome::follow(const UIGestureRecognizer& pinch, bool deleteShown) {
    const std::array<ButtonRef, 6> buttons = {vc.mainButton,       vc.exitButton,         vc.rightButton,
                                              vc.leftButton,       vc.leftMenuItemFour, vc.rightMenuItemFour};
    switch (pinch.state()) {
        case GestureState::began:
            for (const auto& button : buttons) button->setHidden(true);
            vc.statusLabel->setHidden(true);
            break;
        // A pinch cut short restores the chrome as an ended one does, so the
        // exit button never stays hidden.
        case GestureState::ended:
        case GestureState::cancelled:
        case GestureState::failed:
            for (const auto& button : buttons) button->setHidden(false);
            vc.statusLabel->setHidden(false);
            vc.rightMenuItemFour->setHidden(!deleteShown);
            break;
        case GestureState::possible:
        case GestureState::changed:
        case GestureState::recognized: break;
    }
}

}  // namespace vantiro
