// The tutorials' timers: each field holds at most one pending step, so
// scheduling again replaces the one still pending instead of adding a chain.
#pragma once

#include "core/ViewController.h"

#include <functional>
#include <string>

namespace vantiro {

// Replaces the timer `slot` holds with a one-shot timer (named `name` in the
// dump) that runs `step` on the controller after `seconds`, unless the
// controller is gone by then.
void replaceWithOneShot(ViewController& vc, TimerRef& slot, double seconds, std::function<void(ViewController&)> step,
                        std::string name);

}  // namespace vantiro
