// The 3D clock with its stopwatch and countdown. The timer's state is stored
// at every change, so a running timer survives leaving the clock and a
// restart; the tips label shows its time in any mode.
#pragma once

#include "core/ControllerTool.h"
#include "core/ViewController.h"

#include "platform/foundation/UserDefaults.h"

namespace vantiro {

class ClockTool : public ControllerTool {
public:
    using ControllerTool::ControllerTool;

    void launchClock();
    // A timer that still runs keeps its reading in the tips label.
    void exitClock();
    // "3D Clock" while no timer is set; a set timer's display is the clock's own.
    ModeStatusText statusText() const;

    // In the clock: the 3D clock ahead with turning hands; elsewhere the
    // launcher panel's clock hands turn.
    void placeClock();
    // Reloads the stored timer and resumes it (at every appearance).
    void checkClock();

    // The main button: start, pause or resume.
    void toggleClock();
    void timerPlus();
    void timerMinus();
    // Right-handed, the left corner button is minus and the right one plus;
    // left-handed, the reverse.
    void leftCornerButton();
    void rightCornerButton();
    // The option button: clears the timer from any state.
    void resetClock();

    void stopwatchTimer();
    void countdownTimer();
    // Shows a time in seconds as hh:mm:ss in the tips label.
    void digitsDecider(double timeValue);

private:
    bool inClock() const { return vc.currentApp == microapps::Clock; }
    double elapsed() const;
    void saveCountdownLength();
    void scheduleClockTimer(bool countdown);
    void showRunningButtons();
    void showStoppedButtons();
    // Minus on the left and plus on the right, mirrored when left-handed.
    void showCornerImages();
    void clearState();
    void finishCountdown();
    void invalidateClockTimer();
    void store(const std::string& key, std::optional<UserDefaults::Value> value);
};

}  // namespace vantiro
