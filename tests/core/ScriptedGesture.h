// A sender whose state and translation a test sets, standing in for every
// recogniser kind (a pan reads the translation; other rows only the state).
#pragma once

#include "platform/ui/gestures/UIPanGestureRecognizer.h"

namespace vantiro::testing {

class ScriptedGesture : public UIPanGestureRecognizer {
public:
    void force(GestureState state) { transition(state); }
    // The finger has travelled `x` points sideways since it came down.
    void drag(float x) {
        setTranslation({x, 0.0f});
        transition(GestureState::changed);
    }
};

}  // namespace vantiro::testing
