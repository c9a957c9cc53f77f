#include "ChromeRoot.h"

#include "platform/foundation/Viewport.h"

namespace vantiro {

ChromeRoot::ChromeRoot() : root_(std::make_shared<UIView>()) {
    const Viewport screen;
    root_->setFrame({0.0f, 0.0f, screen.width, screen.height});
    root_->setName("root");
    gestures_.setChromeRoot(root_);
}

void ChromeRoot::update(double now) {
    gestures_.update(now);
    animator_.update(now);
}

}  // namespace vantiro
