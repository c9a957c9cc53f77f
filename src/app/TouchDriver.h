// Fingers for the headless runner. Every gesture is a real touch stream from
// the TouchSynthesizer, fed to the chrome's GestureRouter frame by frame as
// the run loop's time reaches each touch, so buttons and recognisers see
// exactly what a person's finger would give them.
//
// A gesture's line lasts as long as the finger is down, then at least one
// more frame, and then until every recogniser that heard it has settled (a
// single tap that waits for the double tap to fail fires within that time).
#pragma once

#include "ScriptCommand.h"

#include "platform/Platform.h"
#include "platform/ui/gestures/TouchSynthesizer.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

class UIButton;

class TouchDriver {
public:
    // Plays a stream that starts at the current run-loop time.
    void play(Platform& platform, const std::vector<TouchEvent>& events);

    // Where a finger reaches this button: its centre, or another point of
    // its area when something lies over the centre. nullopt when the button
    // takes no touch (hidden, in a hidden view, disabled, nearly transparent)
    // or is covered entirely.
    static std::optional<Vector2> touchPoint(Platform& platform, UIButton& button);

    // The line's time passes even when the element takes no tap.
    void pressElement(Platform& platform, UIButton& button);
    void longPressElement(Platform& platform, UIButton& button);
    void holdElement(Platform& platform, const std::string& field, UIButton& button);
    // False when the script never held this element.
    bool releaseElement(Platform& platform, const std::string& field);
    bool isHeld(const std::string& field) const { return held_.count(field) > 0; }

    void tap(Platform& platform, Vector2 point);
    void doubleTap(Platform& platform, Vector2 point);
    void longPress(Platform& platform, Vector2 point, double seconds);
    void pan(Platform& platform, Vector2 delta, double seconds);
    void pinch(Platform& platform, float scale, double seconds);
    void swipe(Platform& platform, script::Direction direction);

    // One recorded touch event, at the current time; runs no frame.
    void deliver(Platform& platform, const script::TouchRaw& touch);

    // A restart ends the process: fingers held on the old screen are gone.
    void forgetHeldTouches() { held_.clear(); }

    // How long a `longpress ELEMENT` holds: past the panel's 0.5 s long press.
    static constexpr double kElementLongPressSeconds = 1.0;

private:
    void settle(Platform& platform);

    TouchSynthesizer synthesizer_;
    struct Held {
        std::optional<TouchEvent> down;  // none: the element took no touch when held
    };
    std::map<std::string, Held> held_;
    std::int64_t nextHeldId_ = 1'000'000'000;  // apart from the synthesizer's ids
};

// The centre of the AR view, where pans, pinches and swipes happen.
Vector2 screenCenter(const Platform& platform);

}  // namespace vantiro
