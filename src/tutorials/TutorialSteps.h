// The step table the tutorial decoder follows: for each step id, the tip the
// tutorial button shows and what else the step changes.
#pragma once

#include <string_view>

namespace vantiro {

class ViewController;

struct TutorialStep {
    std::string_view id;
    // Written on the tutorial button; a step without one leaves the title.
    const char* tip;
    void (*perform)(ViewController& vc);
};

// nullptr for an id no step has.
const TutorialStep* findTutorialStep(std::string_view id);

}  // namespace vantiro
