// Every keyboard control of the desktop window in one table: the key (by the
// name of its physical position, so WASD stays WASD on any layout), what it
// does, and the line the help overlay shows. The window looks keys up here
// and the help is printed from here, so the two cannot disagree.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

enum class Control {
    // held: device motion
    moveForward, moveBack, moveLeft, moveRight, moveDown, moveUp, fast,
    // pressed: synthesised gestures
    swipeLeft, swipeRight, swipeUp, swipeDown, pinchOut, pinchIn,
    // pressed: the simulated world
    faultExcessiveMotion, faultInsufficientFeatures, faultRelocalizing, faultClear, darker, brighter, lightNormal,
    volumeUp, volumeDown,
    // pressed: a weapon in hand (the triggers also act when let go)
    giveWeaponRight, giveWeaponLeft, triggerRight, triggerLeft, reloadWeapons, toggleTrajectory,
    // pressed: the window
    help, screenshot, fullscreen, leaveFullscreen,
};

struct KeyBinding {
    std::string_view key;  // the physical key's name, as SDL_GetScancodeName gives it
    Control control;
};

const std::vector<KeyBinding>& keyBindings();
// nullopt for a key that controls nothing.
std::optional<Control> controlForKey(std::string_view keyName);
// True for the controls that act while held rather than once per press.
bool isHeldControl(Control control);
// True for the controls that act when pressed and again when let go.
bool isTriggerControl(Control control);

// The help overlay's lines: every key, mouse, touch and gamepad control.
std::vector<std::string> helpLines();

}  // namespace vantiro
