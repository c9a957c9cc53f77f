// Connects the chrome to the actions: each panel button's touch-up-inside
// runs its action, and a long press on a corner button, the exit button or a
// menu item runs the panel long press.
//
// The chrome belongs to the platform and may outlive the controller, so every
// handler reaches the controller through the selector target, which dies
// with it: a stale handler does nothing.
//
// The main button carries no panel long press: holding it is how the brush
// paints, and the camera adds a long press of its own there. The exit
// button's touch-up is wired at construction (exitButtonTapped).
#include "core/ViewController.h"

#include "platform/ui/gestures/UILongPressGestureRecognizer.h"

#include <array>
#include <utility>

namespace vantiro {

namespace {

constexpr const char* panelLongPressName = "Panel Long Press";

}  // namespace

void ViewController::wirePanelButtons(const Identity& identity) {
    creditAuthor_ = identity.makerName;

    std::weak_ptr<SelectorTarget> target = selectorTarget_;
    auto bind = [target](void (ViewController::*action)()) {
        return [target, action](UIButton&) {
            if (auto strong = target.lock()) (strong->controller->*action)();
        };
    };

    const std::array<std::pair<const ButtonRef*, void (ViewController::*)()>, 18> actions = {{
        {&mainButton, &ViewController::mainButtonTapped},
        {&leftButton, &ViewController::leftButtonTapped},
        {&rightButton, &ViewController::rightButtonTapped},
        {&screenCenterLeftButton, &ViewController::leftScreenCenterButtonTapped},
        {&screenCenterRightButton, &ViewController::screenCenterRightButtonTapped},
        {&leftMenuItemOne, &ViewController::leftMenuItemOneTapped},
        {&leftMenuItemTwo, &ViewController::leftMenuItemTwoTapped},
        {&leftMenuItemThree, &ViewController::leftMenuItemThreeTapped},
        {&leftMenuItemFour, &ViewController::leftMenuItemFourTapped},
        {&rightMenuItemOne, &ViewController::rightMenuItemOneTapped},
        {&rightMenuItemTwo, &ViewController::rightMenuItemTwoTapped},
        {&rightMenuItemThree, &ViewController::rightMenuItemThreeTapped},
        {&rightMenuItemFour, &ViewController::rightMenuItemFourTapped},
        {&optionButton, &ViewController::optionButtonTapped},
        {&tutorialButton, &ViewController::tutorialButtonTapped},
        {&infoLabelButton, &ViewController::infoLabelButtonTapped},
        {&infoLeftButton, &ViewController::infoLeftButtonTapped},
        {&infoRightButton, &ViewController::infoRightButtonTapped},
    }};
    for (const auto& [button, action] : actions) {
        if (*button) (*button)->addAction(ControlEvent::touchUpInside, bind(action));
    }

    const std::array<const ButtonRef*, 11> heldButtons = {
        &leftButton,      &rightButton,       &exitButton,         &leftMenuItemOne,
        &leftMenuItemTwo, &leftMenuItemThree, &leftMenuItemFour,   &rightMenuItemOne,
        &rightMenuItemTwo, &rightMenuItemThree, &rightMenuItemFour,
    };
    for (const ButtonRef* ref : heldButtons) {
        if (!*ref) continue;
        UIButton& button = **ref;
        // An earlier controller on the same chrome left its recogniser behind.
        std::vector<std::shared_ptr<UIGestureRecognizer>> stale;
        for (const auto& recognizer : button.gestureRecognizers()) {
            if (recognizer->name() == panelLongPressName) stale.push_back(recognizer);
        }
        for (const auto& recognizer : stale) button.removeGestureRecognizer(*recognizer);

        auto recognizer = std::make_shared<UILongPressGestureRecognizer>();
        recognizer->setName(panelLongPressName);
        std::weak_ptr<UIView> weakButton = *ref;
        // A held button acts once, when the hold is recognised, not again on lift.
        recognizer->setHandler([target, weakButton](UIGestureRecognizer& sender) {
            if (sender.state() != GestureState::began) return;
            auto strong = target.lock();
            auto held = std::static_pointer_cast<UIButton>(weakButton.lock());
            if (strong && held) strong->controller->longPressUIButtonWithButton(*held);
        });
        button.addGestureRecognizer(recognizer);
    }
}

}  // namespace vantiro
