// The nine recognisers of the AR view and the switches that turn them on
// and off. Map: names | installation | the sixteen switches.
#include "core/ViewController.h"

#include "platform/Platform.h"
#include "platform/ui/gestures/GestureRouter.h"
#include "platform/ui/gestures/UILongPressGestureRecognizer.h"
#include "platform/ui/gestures/UIPanGestureRecognizer.h"
#include "platform/ui/gestures/UIPinchGestureRecognizer.h"
#include "platform/ui/gestures/UISwipeGestureRecognizer.h"
#include "platform/ui/gestures/UITapGestureRecognizer.h"

#include <array>
#include <string>

namespace vantiro {

namespace {

// Builds the recognisers, hands them to the platform's router and flips them on and off as the
// modes ask. Installation binds each recogniser to one controller method and leaves just the tap
// enabled. After that, modes call the enable and disable pairs, which all go through switchGesture
// so that every change is logged in the same form. The recogniser members are null until
// installation, and both the switches and gestureSwitches accept that.
constexpr std::string_view tapName = "Tapped";
constexpr std::string_view longPressName = "Long Press";
constexpr std::string_view pinchName = "Pinched";
constexpr std::string_view leftSwipeName = "Left Swipe";
constexpr std::string_view rightSwipeName = "Right Swipe";
constexpr std::string_view panName = "Pan";
constexpr std::string_view doubleTapName = "Double Tap";
constexpr std::string_view upSwipeName = "Up Swipe";
constexpr std::string_view downSwipeName = "Down Swipe";

// The order is a contract with the `ordered` array in installGestureRecognizers, where position i
// here names recogniser i there. Position 6, for example, is the double tap in both. Moving an
// entry in one array alone would give recognisers each other's names. The list also tells a later
// installation which recognisers to take off the view.
constexpr std::array<std::string_view, 9> recognizerNames = {
    tapName, longPressName, pinchName, leftSwipeName, rightSwipeName, panName, doubleTapName, upSwipeName, downSwipeName,
};

}  // namespace

// Each call replaces the whole set, so the enabled state starts over too: whatever a mode had
// switched on is off again afterwards, except the tap.
void ViewController::installGestureRecognizers() {
    GestureRouter& router = platform_.chrome().gestures();
    // A second appearance, or an earlier controller on the same platform,
    // left a set behind: take every recogniser of these names off the view
    // so each name reaches exactly one recogniser.
    std::vector<std::shared_ptr<UIGestureRecognizer>> stale;
    // Matches are collected first and removed in a second loop, so the router's list does not
    // change while it is being walked. Recognisers with other names stay in place.
    for (const auto& recognizer : router.gestureRecognizers()) {
        for (std::string_view name : recognizerNames) {
            if (recognizer->name() == name) stale.push_back(recognizer);
        }
    }
    for (const auto& recognizer : stale) router.removeGestureRecognizer(*recognizer);

    // Handlers reach the controller through the selector target, which dies
    // with it: the router may outlive the controller.
    std::weak_ptr<SelectorTarget> target = selectorTarget_;
    // Turns a controller method into a plain callable for setHandler. Locking the target gives a
    // strong pointer that lasts for the whole handler call; once the target is gone the lock
    // yields null and the gesture does nothing.
    auto bind = [target](void (ViewController::*handler)(UIGestureRecognizer&)) {
        return [target, handler](UIGestureRecognizer& sender) {
            if (auto strong = target.lock()) (strong->controller->*handler)(sender);
        };
    };

    tapRecognizer_ = std::make_shared<UITapGestureRecognizer>();
    tapRecognizer_->setHandler(bind(&ViewController::handleTap));
    longPressRecognizer_ = std::make_shared<UILongPressGestureRecognizer>();
    longPressRecognizer_->setHandler(bind(&ViewController::longPress));
    pinchRecognizer_ = std::make_shared<UIPinchGestureRecognizer>();
    pinchRecognizer_->setHandler(bind(&ViewController::pinch));
    // The direction is fixed when a swipe is built, so there is one object per direction. That is
    // what lets a mode switch off up and down while left and right keep working.
    leftSwipeRecognizer_ = std::make_shared<UISwipeGestureRecognizer>(SwipeDirection::left);
    leftSwipeRecognizer_->setHandler(bind(&ViewController::swipeLeft));
    rightSwipeRecognizer_ = std::make_shared<UISwipeGestureRecognizer>(SwipeDirection::right);
    rightSwipeRecognizer_->setHandler(bind(&ViewController::swipeRight));
    panRecognizer_ = std::make_shared<UIPanGestureRecognizer>();
    panRecognizer_->setHandler(bind(&ViewController::pan));
    doubleTapRecognizer_ = std::make_shared<UITapGestureRecognizer>();
    doubleTapRecognizer_->setHandler(bind(&ViewController::doubleTapped));
    // The single and the double tap share a class, and this count is what sets them apart. The
    // single tap keeps the class's default.
    doubleTapRecognizer_->setNumberOfTapsRequired(2);
    upSwipeRecognizer_ = std::make_shared<UISwipeGestureRecognizer>(SwipeDirection::up);
    upSwipeRecognizer_->setHandler(bind(&ViewController::swipeUp));
    downSwipeRecognizer_ = std::make_shared<UISwipeGestureRecognizer>(SwipeDirection::down);
    downSwipeRecognizer_->setHandler(bind(&ViewController::swipeDown));

    // Same order as recognizerNames. The tap has to stay first, because the loop below enables
    // index 0 and nothing else.
    const std::array<std::shared_ptr<UIGestureRecognizer>, 9> ordered = {
        tapRecognizer_,   longPressRecognizer_, pinchRecognizer_,  leftSwipeRecognizer_, rightSwipeRecognizer_,
        panRecognizer_,   doubleTapRecognizer_, upSwipeRecognizer_, downSwipeRecognizer_,
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // Only the tap listens from the start; the modes switch the rest on.
        ordered[i]->setEnabled(i == 0);
        // The name is what a later installation searches for, so a recogniser added without it
        // would stay on the view beside its replacement.
        ordered[i]->setName(std::string(recognizerNames[i]));
        router.addGestureRecognizer(ordered[i]);
    }
}

// The recogniser may be null. The name is used for the log line alone and does not pick the
// recogniser, so callers must pass a matching pair.
void ViewController::switchGesture(UIGestureRecognizer* recognizer, std::string_view name, bool on) {
    // Before installation there is nothing to switch, but the line is still
    // written so the log shows what the mode asked for.
    if (recognizer) recognizer->setEnabled(on);
    logLine(std::string(on ? "-> Vantiro Gesture: Enabled " : "-> Vantiro Gesture: Disabled ") + std::string(name) +
            " in " + std::string(microappName(currentApp)) + "\n");
}

void ViewController::enableLongPress(double minimumSeconds) {
    // The duration is set before the recogniser goes live, so the first press is already measured
    // against it. It survives disableLongPress and holds until the next enable overwrites it.
    if (longPressRecognizer_) longPressRecognizer_->setMinimumPressDuration(minimumSeconds);
    switchGesture(longPressRecognizer_.get(), longPressName, true);
}
// In these switches `.get()` passes null before installation, which switchGesture accepts. The tap
// has no pair here.
void ViewController::disableLongPress() { switchGesture(longPressRecognizer_.get(), longPressName, false); }
void ViewController::enablePinch() { switchGesture(pinchRecognizer_.get(), pinchName, true); }
void ViewController::disablePinch() { switchGesture(pinchRecognizer_.get(), pinchName, false); }
void ViewController::enableLeftSwipe() { switchGesture(leftSwipeRecognizer_.get(), leftSwipeName, true); }
void ViewController::disableLeftSwipe() { switchGesture(leftSwipeRecognizer_.get(), leftSwipeName, false); }
void ViewController::enableRightSwipe() { switchGesture(rightSwipeRecognizer_.get(), rightSwipeName, true); }
void ViewController::disableRightSwipe() { switchGesture(rightSwipeRecognizer_.get(), rightSwipeName, false); }
void ViewController::enableUpSwipe() { switchGesture(upSwipeRecognizer_.get(), upSwipeName, true); }
void ViewController::disableUpSwipe() { switchGesture(upSwipeRecognizer_.get(), upSwipeName, false); }
void ViewController::enableDownSwipe() { switchGesture(downSwipeRecognizer_.get(), downSwipeName, true); }
void ViewController::disableDownSwipe() { switchGesture(downSwipeRecognizer_.get(), downSwipeName, false); }
void ViewController::enablePan() { switchGesture(panRecognizer_.get(), panName, true); }
void ViewController::disablePan() { switchGesture(panRecognizer_.get(), panName, false); }
void ViewController::enableDoubleTap() { switchGesture(doubleTapRecognizer_.get(), doubleTapName, true); }
void ViewController::disableDoubleTap() { switchGesture(doubleTapRecognizer_.get(), doubleTapName, false); }

// Takes a snapshot of what is listening right now. The keys are a separate set from the recogniser
// names used in the log ("swipeLeft" here, "Left Swipe" there), so the two cannot be looked up in
// each other.
std::map<std::string, bool> ViewController::gestureSwitches() const {
    std::map<std::string, bool> switches;
    const std::pair<const char*, UIGestureRecognizer*> recognizers[] = {
        {"tap", tapRecognizer_.get()},
        {"doubleTap", doubleTapRecognizer_.get()},
        {"longPress", longPressRecognizer_.get()},
        {"pinch", pinchRecognizer_.get()},
        {"pan", panRecognizer_.get()},
        {"swipeLeft", leftSwipeRecognizer_.get()},
        {"swipeRight", rightSwipeRecognizer_.get()},
        {"swipeUp", upSwipeRecognizer_.get()},
        {"swipeDown", downSwipeRecognizer_.get()},
    };
    // The null test comes first, so before installation the map still holds all nine keys, each
    // false. Right after installation "tap" alone is true.
    for (const auto& [name, recognizer] : recognizers) switches[name] = recognizer && recognizer->isEnabled();
    return switches;
}

}  // namespace vantiro
