/*
 * Reads a pinch for the tools that resize by it: its velocity, the size as text, and the hiding of
 * the surrounding views from the pinch's beginning to its end.
 */
#include "art/PinchChrome.h"

#include "platform/ui/gestures/UIPinchGestureRecognizer.h"

#include <array>
#include <charconv>

namespace vantiro {

float pinchVelocity(const UIGestureRecognizer& pinch) {
    // The pointer cast gives null for another recogniser instead of throwing; the 0 returned then
    // passes neither a > 0 nor a < 0 test, so no size step follows.
    const auto* recognizer = dynamic_cast<const UIPinchGestureRecognizer*>(&pinch);
    return recognizer ? recognizer->velocity() : 0.0f;
}

std::string decimalText(double value) {
    char text[32];
    // to_chars writes no terminating null, so the end pointer it returns is what bounds the text.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

void PinchChrome::follow(const UIGestureRecognizer& pinch, std::span<const ViewRef> views) {
    switch (pinch.state()) {
        case GestureState::began:
            for (const auto& view : views) view->setHidden(true);
            break;
        // A pinch cut short restores the chrome as an ended one does, so the
        // exit button never stays hidden.
        case GestureState::ended:
        case GestureState::cancelled:
        case GestureState::failed:
            for (const auto& view : views) view->setHidden(false);
            break;
        case GestureState::possible:
        case GestureState::changed:
        case GestureState::recognized: break;
    }
}

void PinchChrome::follow(const UIGestureRecognizer& pinch, bool deleteShown) {
    const std::array<ViewRef, 7> chrome = {vc.mainButton,       vc.exitButton,        vc.rightButton, vc.leftButton,
                                           vc.leftMenuItemFour, vc.rightMenuItemFour, vc.statusLabel};
    // This call shows all seven views when the pinch ends, so the delete button is settled only
    // afterwards; in the reverse order it would show with nothing to delete.
    follow(pinch, chrome);
    if (pinch.state() == GestureState::ended || pinch.state() == GestureState::cancelled ||
        pinch.state() == GestureState::failed) {
        vc.rightMenuItemFour->setHidden(!deleteShown);
    }
}

}  // namespace vantiro
