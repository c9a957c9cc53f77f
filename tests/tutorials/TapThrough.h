// Taps the tutorial button until the running tutorial ends, as a user
// reading each tip would; at most `limit` taps. Returns how many it took.
#pragma once

#include "core/ViewController.h"

namespace vantiro::testing {

inline int tapThrough(ViewController& vc, int limit = 10) {
    int taps = 0;
    while (!vc.tutorials.tutName.empty() && taps < limit) {
        vc.tutorialButtonTapped();
        ++taps;
    }
    return taps;
}

}  // namespace vantiro::testing
