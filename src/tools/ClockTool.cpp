#include "tools/ClockTool.h"

namespace vantiro {

void ClockTool::launchClock() {
    vc.enterToolMode(microapps::Clock);
    // ClockTool: placeClock
}

void ClockTool::exitClock() {
    if (!vc.clock.startTime) vc.tipsLabel->setHidden(true);
    vc.optionButton->setHidden(true);
    vc.optionButton->setBackgroundImage(std::nullopt);
    vc.removeTemporaryModel();
    vc.disablePan();
    vc.launchHome();
}

ModeStatusText ClockTool::statusText() const {
    if (!vc.clock.startTime && vc.clock.universalTimeValue == 0.0) return std::optional<std::string>{"3D Clock"};
    return std::nullopt;
}

}  // namespace vantiro
