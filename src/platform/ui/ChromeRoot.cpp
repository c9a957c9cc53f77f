/*
 * Builds the root view and the alert presenter at a default Viewport's size and connects both to
 * the gesture router.
 */
#include "ChromeRoot.h"

#include "platform/foundation/Viewport.h"

namespace vantiro {

namespace {

Rect screenBounds() {
    const Viewport screen;
    return {0.0f, 0.0f, screen.width, screen.height};
}

}  // namespace

ChromeRoot::ChromeRoot() : root_(std::make_shared<UIView>()), alerts_(screenBounds()) {
    root_->setFrame(screenBounds());
    root_->setName("root");
    gestures_.setChromeRoot(root_);
    // The router is declared after alerts_ and so destroyed first, which keeps this pointer valid
    // throughout the router's life.
    gestures_.setModalTarget(&alerts_);
}

void ChromeRoot::update(double now) {
    gestures_.update(now);
    animator_.update(now);
}

}  // namespace vantiro
