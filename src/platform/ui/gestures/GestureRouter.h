// Where every touch goes. The desktop front end, the headless runner and the
// tests all feed touches here, so they all behave alike.
//
// A touch that begins on a chrome element (`hitTestChrome`) stays with that
// element for its whole life:
// - on a button: touchDown at once, highlighted while the finger is on it or
//   its labels (grown by `buttonTrackingMargin` points), touchUpInside on
//   lift there, touchUpOutside elsewhere, touchCancel when cancelled. The
//   button's own recognisers (e.g. a long press on the main button) also see
//   the touch; once one of them recognises, the button's touch is cancelled.
// - on another element that takes touches: absorbed.
// Every other touch belongs to the AR view and goes to each of the router's
// enabled recognisers, in the order they were added.
// While a modal target (an alert) is presenting, a touch that begins goes to
// it alone, whatever lies under the finger. Touches that began before it
// appeared keep going where they went.
//
// Each step (a touch, or `update(now)`) first advances the recognisers' time,
// then delivers, then settles failure requirements and returns finished
// recognisers to possible.
#pragma once

#include "ModalTouchTarget.h"
#include "TouchEvent.h"
#include "UIGestureRecognizer.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace vantiro {

class UIView;
class UIButton;

class GestureRouter {
public:
    static constexpr float buttonTrackingMargin = 70.0f;

    // `chromeRoot` may be null (no chrome: every touch goes to the AR view).
    explicit GestureRouter(std::shared_ptr<UIView> chromeRoot = nullptr);

    void setChromeRoot(std::shared_ptr<UIView> chromeRoot) { chromeRoot_ = std::move(chromeRoot); }
    // Not owned; null: nothing is ever modal.
    void setModalTarget(ModalTouchTarget* target) { modal_ = target; }

    // Recognisers of the AR view. Refuses null and duplicates (false).
    bool addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    bool removeGestureRecognizer(const UIGestureRecognizer& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }
    std::shared_ptr<UIGestureRecognizer> recognizerNamed(std::string_view name) const;

    void handleTouch(const TouchEvent& event);
    // Time-based recognition (long press, tap timeouts). `now` in run-loop seconds.
    void update(double now);

    // nullptr: the AR view.
    UIView* hitTestChrome(Vector2 screenPoint) const;

    std::size_t activeTouchCount() const { return bindings_.size(); }

private:
    struct Binding {
        std::shared_ptr<UIView> view;  // null: the AR view, unless modal
        bool modal = false;
        bool buttonTouchCancelled = false;
    };

    std::vector<std::shared_ptr<UIGestureRecognizer>> allRecognizers() const;
    void advanceTime(double now);
    void settle();
    void cancelButtonTouchIfRecognised(Binding& binding);
    void cancelRecognisedButtonTouches();
    void deliverToButton(Binding& binding, UIButton& button, const TouchEvent& event);
    void deliverToRecognizers(const std::vector<std::shared_ptr<UIGestureRecognizer>>& recognizers,
                              const TouchEvent& event);

    std::shared_ptr<UIView> chromeRoot_;
    ModalTouchTarget* modal_ = nullptr;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    std::map<std::int64_t, Binding> bindings_;
    double now_ = 0.0;
    bool hasTime_ = false;
};

}  // namespace vantiro
