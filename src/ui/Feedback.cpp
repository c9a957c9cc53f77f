// Feedback that accompanies actions: one interface sound at a time, the
// selection haptic (never in battery-saver mode) and the button emphasis.
#include "core/ViewController.h"

#include "platform/Platform.h"

namespace vantiro {

namespace {

// Plays interface sounds, fires the selection haptic and changes how buttons look. The fade and
// unfade methods follow one pattern: set the starting alpha, hand the final alpha to the animator
// in a block, then set or clear the border directly on the layer. The recording pair does the same
// for mainButton with its own border.
void removeBorder(UIButton& button) {
    button.layer().borderWidth = 0.0f;
    button.layer().borderColor.reset();
    button.layer().cornerRadius = 0.0f;
}

void setBorder(UIButton& button, float width, Color color) {
    button.layer().borderWidth = width;
    button.layer().borderColor = color;
    button.layer().cornerRadius = 25.0f;
}

}  // namespace

void ViewController::playUISound(const std::string& name) {
    auto& sounds = platform_.services().sounds;
    // A missing file leaves the player as it was; a new sound replaces the one playing.
    if (sounds && sounds->play(name, "mp3")) uiSoundPlayer = name;
}

void ViewController::selectionHaptic() {
    if (batterySaverMode) return;
    // A platform without a haptics service is accepted, and the call then does nothing.
    if (auto& haptics = platform_.services().haptics) haptics->selectionChanged();
}

void ViewController::highlightUIButtonWithSelected(UIButton& button) { setBorder(button, 2.0f, Color::white()); }

void ViewController::unhighlightUIButtonWithSelected(UIButton& button) { removeBorder(button); }

void ViewController::fadeUIButtonWithSelected(UIButton& button) {
    // Setting full alpha first gives the fade the same start each time, even when the button is
    // already at 0.4.
    button.setAlpha(1.0f);
    platform_.chrome().animator().animate(0.2, 0.0, AnimationOptions::curveEaseOut(),
                                          [&button] { button.setAlpha(0.4f); });
    removeBorder(button);
}

void ViewController::unfadeUIButtonWithSelected(UIButton& button) {
    button.setAlpha(0.4f);
    platform_.chrome().animator().animate(0.0, 0.0, AnimationOptions::curveEaseOut(),
                                          [&button] { button.setAlpha(1.0f); });
    highlightUIButtonWithSelected(button);
}

void ViewController::fadeRecordingButton() {
    // This refers to the button object itself, not to a local copy, so the block below stays valid
    // after the function returns, as long as the button exists.
    UIButton& button = *mainButton;
    button.setAlpha(1.0f);
    platform_.chrome().animator().animate(0.2, 0.0, AnimationOptions::curveEaseOut(),
                                          [&button] { button.setAlpha(0.4f); });
    removeBorder(button);
}

void ViewController::unfadeRecordingButton() {
    UIButton& button = *mainButton;
    button.setAlpha(0.4f);
    platform_.chrome().animator().animate(0.0, 0.0, AnimationOptions::curveEaseOut(),
                                          [&button] { button.setAlpha(1.0f); });
    // Width 4 in red sets recording apart from the white border of width 2 used for selection.
    setBorder(button, 4.0f, Color::red());
}

}  // namespace vantiro
