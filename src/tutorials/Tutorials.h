// The tutorials: the step lists a mode starts while its tutorial is not
// complete, and the `Intro` mode the first intro step puts the controller in.
#pragma once

#include "core/ControllerTool.h"

#include <string>
#include <vector>

namespace vantiro {

class Tutorials : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    // The four intro steps, from the view's appearance and from Home.
    void startIntro();
    // Makes `steps` the pending steps. The banner shows only while a
    // tutorial runs, so until the steps can run it stays hidden and takes no
    // touches from the view below.
    void startTutorial(const std::vector<std::string>& steps);
};

}  // namespace vantiro
