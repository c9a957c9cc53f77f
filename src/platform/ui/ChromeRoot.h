// The one place the rest of the system finds the chrome: the root view
// (the 390x844-point portrait screen), the animator, the alert on screen
// and the gesture router that hit-tests this tree (and gives every new touch
// to the alert while one is up).
#pragma once

#include "AlertPresenter.h"
#include "UIAnimator.h"
#include "UIView.h"
#include "gestures/GestureRouter.h"

#include <memory>

namespace vantiro {

class ChromeRoot {
public:
    ChromeRoot();
    ChromeRoot(const ChromeRoot&) = delete;
    ChromeRoot& operator=(const ChromeRoot&) = delete;

    UIView& rootView() { return *root_; }
    const std::shared_ptr<UIView>& rootViewHandle() const { return root_; }
    Rect bounds() const { return root_->frame(); }

    UIAnimator& animator() { return animator_; }
    AlertPresenter& alerts() { return alerts_; }
    const AlertPresenter& alerts() const { return alerts_; }
    GestureRouter& gestures() { return gestures_; }

    // Per frame with run-loop time: time-based gestures first (their handlers
    // may start animations), then the animations.
    void update(double now);

private:
    std::shared_ptr<UIView> root_;
    UIAnimator animator_;
    AlertPresenter alerts_;
    GestureRouter gestures_;
};

// The device toolkit's name for the same thing.
using UIScreen = ChromeRoot;

}  // namespace vantiro
