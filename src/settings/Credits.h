// The credits: the product's and the maker's pages, the author note and
// the store review.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

namespace vantiro {

class Credits : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchCredits();
    // An open page closes first (or hands over to the maker's note); only
    // then does the exit leave for Home.
    void exitCredits();
};

}  // namespace vantiro
