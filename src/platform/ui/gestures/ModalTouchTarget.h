// Something presented over the whole screen (an alert). While it is up the
// router hands it every touch that begins, so nothing behind it hears them.
#pragma once

#include "TouchEvent.h"

namespace vantiro {

class ModalTouchTarget {
public:
    virtual ~ModalTouchTarget() = default;

    virtual bool isPresenting() const = 0;
    // Every event of a touch that began while presenting, to its end, even
    // if the presentation ends first.
    virtual void handleModalTouch(const TouchEvent& event) = 0;
};

}  // namespace vantiro
