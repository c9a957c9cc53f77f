/*
 * Schedules a one-shot step in a caller's timer slot; the lambda holds the controller weakly, so a
 * late firing does nothing.
 */
#include "tutorials/OneShotTimer.h"

#include "platform/Platform.h"

namespace vantiro {

void replaceWithOneShot(ViewController& vc, TimerRef& slot, double seconds, std::function<void(ViewController&)> step,
                        std::string name) {
    // Comes first: overwriting the slot would lose the old timer.
    if (slot) slot->invalidate();
    slot = vc.platform().runLoop().scheduledTimer(
        seconds, false,
        [target = vc.selectorTarget(), step = std::move(step)](Timer&) {
            if (auto live = target.lock()) step(*live->controller);
        },
        std::move(name));
}

}  // namespace vantiro
