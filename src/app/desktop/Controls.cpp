/*
 * Translates key names into controls and tells apart how a control acts. keyBindings owns the one
 * table, controlForKey searches it, and isHeldControl and isTriggerControl sort the result into
 * held, trigger and plain press. helpLines is separate, hand-written text, so a changed binding
 * has to be changed there too.
 */
#include "Controls.h"

namespace vantiro {

const std::vector<KeyBinding>& keyBindings() {
    // Built once, on the first call; the keys view string literals, so they stay valid. Two keys
    // may share a control, as both Shift keys do, but a key should appear once because the first
    // match wins.
    static const std::vector<KeyBinding> bindings = {
        {"W", Control::moveForward},
        {"S", Control::moveBack},
        {"A", Control::moveLeft},
        {"D", Control::moveRight},
        {"Q", Control::moveDown},
        {"E", Control::moveUp},
        {"Left Shift", Control::fast},
        {"Right Shift", Control::fast},
        {"Left", Control::swipeLeft},
        {"Right", Control::swipeRight},
        {"Up", Control::swipeUp},
        {"Down", Control::swipeDown},
        {"=", Control::pinchOut},
        {"Keypad +", Control::pinchOut},
        {"-", Control::pinchIn},
        {"Keypad -", Control::pinchIn},
        {"1", Control::faultExcessiveMotion},
        {"2", Control::faultInsufficientFeatures},
        {"3", Control::faultRelocalizing},
        {"0", Control::faultClear},
        {"[", Control::darker},
        {"]", Control::brighter},
        {"\\", Control::lightNormal},
        {"PageUp", Control::volumeUp},
        {"PageDown", Control::volumeDown},
        {"G", Control::giveWeaponRight},
        {"H", Control::giveWeaponLeft},
        {"F", Control::triggerRight},
        {"V", Control::triggerLeft},
        {"R", Control::reloadWeapons},
        {"T", Control::toggleTrajectory},
        {"F1", Control::help},
        {"F12", Control::screenshot},
        {"F11", Control::fullscreen},
        {"Escape", Control::leaveFullscreen},
    };
    return bindings;
}

// The comparison is exact, including case: "W" gives moveForward, "w" gives nullopt.
std::optional<Control> controlForKey(std::string_view keyName) {
    for (const auto& binding : keyBindings()) {
        if (binding.key == keyName) return binding.control;
    }
    return std::nullopt;
}

// A new control counts as acting per press unless it is added to this list. The triggers give
// false here; isTriggerControl picks them out.
bool isHeldControl(Control control) {
    switch (control) {
        case Control::moveForward:
        case Control::moveBack:
        case Control::moveLeft:
        case Control::moveRight:
        case Control::moveDown:
        case Control::moveUp:
        case Control::fast:
            return true;
        default:
            return false;
    }
}

bool isTriggerControl(Control control) { return control == Control::triggerRight || control == Control::triggerLeft; }

// An empty string makes a blank line. The mouse, touch, gamepad and Alt+Enter entries have no
// counterpart in keyBindings.
std::vector<std::string> helpLines() {
    return {
        "CONTROLS (F1 closes)",
        "",
        "Mouse (one finger)",
        "  click: tap   double click: double tap",
        "  press and hold: long press   drag: pan",
        "  quick drag: swipe   wheel: pinch",
        "Touch screen: fingers, two-finger pinch",
        "",
        "Keys",
        "  arrows: swipe   + / -: pinch out / in",
        "  W A S D: walk   Q / E: down / up",
        "  Shift: faster   right button drag: look",
        "  1: excessive motion   2: few features",
        "  3: relocalizing   0: clear the fault",
        "  [ / ]: darker / brighter   \\: room light",
        "  Page Up / Down: the device's volume buttons",
        "  G / H: weapon in right / left hand",
        "  F / V: fire right / left (hold: keep firing)",
        "  R: reload   T: trajectory (in the wand)",
        "  F12: screenshot   F11, Alt+Enter: full screen",
        "  Esc: leave full screen   F1: this help",
        "",
        "Gamepad",
        "  left stick: walk   right stick: look",
        "  shoulder buttons: down / up",
        "  triggers: fire left / right   X: reload",
        "  Y: weapon in right hand",
    };
}

}  // namespace vantiro
