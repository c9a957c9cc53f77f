/*
 * Runs a stopwatch and a countdown on one shared state, vc.clock, whose dates, length and flags
 * are also written to the user defaults. Ticks do not count time: elapsed works it out from the
 * dates, and the repeating timer only redraws the digits or notices that a countdown is over.
 * checkClock loads the stored state and picks up from it, toggleClock moves it from start to pause
 * to resume, and clearState takes it back to unset.
 */
#include "tools/ClockTool.h"

#include "platform/Platform.h"
#include "platform/foundation/Clock.h"
#include "platform/scene/Action.h"
#include "platform/ui/UIAlertController.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace vantiro {

namespace {

constexpr double handTurn = 11.309733552923255;  // 3.6π radians a run
constexpr const char* handKey = "clockHand";

std::optional<Date> storedDate(const UserDefaults& defaults, const char* key) {
    const auto value = defaults.objectForKey(key);
    if (value && std::holds_alternative<Date>(*value)) return std::get<Date>(*value);
    return std::nullopt;
}

std::string twoDigits(std::int64_t part) { return (part < 10 ? "0" : "") + std::to_string(part); }

void turnHands(Node& clock) {
    // Each hand makes the same 1.8 turns a run, so the run length alone sets its speed: the
    // minutes hand goes 60 times slower than the seconds hand, and the hours hand 60 times slower
    // again.
    const std::pair<const char*, double> hands[] = {
        {"Seconds Hand", 100.0}, {"Minutes Hand", 6000.0}, {"Hours Hand", 360000.0}};
    for (const auto& [name, seconds] : hands) {
        if (const NodePtr hand = clock.childNodeWithName(name, true)) {
            // Keyed: appearing again replaces the turn instead of adding speed.
            hand->runAction(Action::repeatForever(Action::rotateBy(static_cast<float>(handTurn), 0, 0, seconds)),
                            handKey);
        }
    }
}

}  // namespace

void ClockTool::launchClock() {
    vc.enterToolMode(microapps::Clock);
    for (const auto& button : {vc.mainButton, vc.leftButton, vc.rightButton}) button->setHidden(false);
    vc.tipsLabel->setHidden(false);
    vc.mainButton->setBackgroundImage(std::string("Tickwell Play Button"));
    vc.optionButton->setBackgroundImage(std::string("Vantiro Delete"));
    showCornerImages();
    vc.playUISound("UISound - Clock Tick");
    // This comes after the buttons are shown, because it hides the corner buttons again for a
    // timer that is running, paused or set.
    checkClock();
    placeClock();
    const ClockState& state = vc.clock;
    if (state.universalTimeValue != 0.0) {
        // A started countdown already shows what remains.
        if (!state.startTime) {
            // checkClock hid the corner buttons for this set but unstarted countdown; they come
            // back here so that its length can still be changed.
            digitsDecider(state.universalTimeValue);
            vc.leftButton->setHidden(false);
            vc.rightButton->setHidden(false);
        }
    } else {
        vc.setStatusText("3D Clock");
    }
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

void ClockTool::placeClock() {
    if (!inClock()) {
        if (vc.vr.glassesUI) turnHands(*vc.vr.glassesUI);
        return;
    }
    NodePtr clock = vc.cloneOfScene("art.scnassets/#UI/Clock.scn");
    // The old model goes only once the new clone exists, so a scene that fails to load leaves the
    // room as it was.
    if (!clock) return;
    vc.removeTemporaryModel();
    vc.art.temporaryDecoration.model = clock;
    clock->setPosition(vc.pointInFrontOfCamera());
    clock->setScale(Vector3(0.55f));
    clock->setOrientation(glm::angleAxis(3.0f, Vector3(0.0f, -1.0f, 0.0f)));
    vc.platform().scene().rootNode()->addChildNode(clock);
    turnHands(*clock);
}

// A start at 100 s, a present time of 160 s and 20 s of pauses give 40 s. A pause still in
// progress counts as running time until checkClock or toggleClock adds it to pauseDuration.
double ClockTool::elapsed() const {
    const ClockState& state = vc.clock;
    if (!state.startTime) return 0.0;
    return (vc.platform().clock().now() - *state.startTime) - state.pauseDuration;
}

// The fraction is cut off: 3725.4 becomes 3725, which is 1 h, 125 / 60 = 2 min and 125 % 60 = 5 s,
// shown as 01:02:05. Hours do not wrap at 24. The call also sets the tick interval to 1 s, which
// the next scheduleClockTimer picks up.
void ClockTool::digitsDecider(double timeValue) {
    ClockState& state = vc.clock;
    // To the millisecond first, so 10.0 s that arrives as 9.9999999 shows 10.
    const auto t = static_cast<std::int64_t>(std::trunc(std::round(timeValue * 1000.0) / 1000.0));
    state.hours = t / 3600;
    state.minutes = (t % 3600) / 60;
    state.seconds = (t % 3600) % 60;
    state.universalSpeedValue = 1.0;
    state.hoursWZ = twoDigits(state.hours);
    state.minutesWZ = twoDigits(state.minutes);
    state.secondsWZ = twoDigits(state.seconds);
    vc.tipsLabel->setText(*state.hoursWZ + ":" + *state.minutesWZ + ":" + *state.secondsWZ);
}

void ClockTool::store(const std::string& key, std::optional<UserDefaults::Value> value) {
    vc.platform().defaults().setObject(key, std::move(value));
}

// From zero the lengths run 30, 60, 120, 180 s: half minutes up to the first minute, whole ones
// after it. Once started, a timer keeps its length and the press is ignored.
void ClockTool::timerPlus() {
    ClockState& state = vc.clock;
    if (state.startTime) return;
    if (state.universalTimeValue < 60.0) {
        state.universalTimeValue += 30.0;
        vc.optionButton->setHidden(false);
    } else {
        state.universalTimeValue += 60.0;
    }
    saveCountdownLength();
}

void ClockTool::timerMinus() {
    ClockState& state = vc.clock;
    if (state.startTime) return;
    // At a minute or less the countdown is dropped instead of shortened, so a set length stays
    // above zero. Nothing ticks before the start, so invalidateClockTimer would give no haptic and
    // it is given here.
    if (state.universalTimeValue <= 60.0) {
        vc.selectionHaptic();
        resetClock();
        return;
    }
    state.universalTimeValue -= 60.0;
    saveCountdownLength();
}

void ClockTool::leftCornerButton() { vc.leftyMode ? timerPlus() : timerMinus(); }

void ClockTool::rightCornerButton() { vc.leftyMode ? timerMinus() : timerPlus(); }

void ClockTool::saveCountdownLength() {
    ClockState& state = vc.clock;
    digitsDecider(state.universalTimeValue);
    // This flag makes the next toggleClock start a countdown; with it false, the main button
    // starts the stopwatch.
    state.countingDown = true;
    store("universalTimeValue", state.universalTimeValue);
    store("countingDown", true);
    vc.platform().defaults().synchronize();
}

void ClockTool::invalidateClockTimer() {
    if (vc.clock.clockTimer && vc.clock.clockTimer->isValid()) {
        vc.clock.clockTimer->invalidate();
        vc.selectionHaptic();
    }
}

void ClockTool::scheduleClockTimer(bool countdown) {
    ClockState& state = vc.clock;
    if (state.clockTimer) state.clockTimer->invalidate();
    ViewController* controller = &vc;
    // The interval is fixed when the timer is made, so universalSpeedValue has to be right before
    // this call. A new ClockTool per tick is enough, as the timer's state lives in vc.clock.
    state.clockTimer = vc.platform().runLoop().scheduledTimer(
        state.universalSpeedValue.value_or(1.0), true,
        [controller, countdown](Timer&) {
            if (countdown) {
                ClockTool(*controller).countdownTimer();
            } else {
                ClockTool(*controller).stopwatchTimer();
            }
        },
        countdown ? "countdownTimer" : "stopwatchTimer");
}

void ClockTool::showCornerImages() {
    vc.leftButton->setBackgroundImage(std::string(vc.leftyMode ? "Timer Plus Button" : "Timer Minus Button"));
    vc.rightButton->setBackgroundImage(std::string(vc.leftyMode ? "Timer Minus Button" : "Timer Plus Button"));
}

void ClockTool::showStoppedButtons() {
    vc.optionButton->setHidden(true);
    vc.rightButton->setHidden(false);
    vc.leftButton->setHidden(false);
    vc.mainButton->setBackgroundImage(std::string("Tickwell Play Button"));
}

void ClockTool::showRunningButtons() {
    vc.mainButton->setBackgroundImage(std::string("Tickwell Pause Button"));
    vc.leftButton->setHidden(true);
    vc.rightButton->setHidden(true);
}

void ClockTool::toggleClock() {
    ClockState& state = vc.clock;
    if (!state.countingDown) return;
    UserDefaults& defaults = vc.platform().defaults();
    const Date now = vc.platform().clock().now();
    const bool countdown = *state.countingDown;
    // The optional has three states: empty means not started, false means running and true means
    // paused. This tests for empty, so a running timer goes on to the next branch and does not get
    // a new start date.
    if (!state.paused) {
        state.startTime = now;
        state.paused = false;
        store("startTime", now);
        store("paused", false);
        defaults.synchronize();
        if (countdown) {
            // Drawing first sets the interval to 1 s through digitsDecider; the other way round,
            // the timer would tick at the 0.1 s that clearState leaves.
            countdownTimer();
            scheduleClockTimer(true);
            vc.selectionHaptic();
        } else {
            digitsDecider(elapsed());
            scheduleClockTimer(false);
            vc.optionButton->setHidden(false);
        }
        showRunningButtons();
    } else if (!*state.paused) {
        state.pausedTime = now;
        if (state.clockTimer) state.clockTimer->invalidate();
        state.paused = true;
        store("pausedTime", now);
        store("paused", true);
        defaults.synchronize();
        vc.mainButton->setBackgroundImage(std::string("Tickwell Play Button"));
        if (countdown) {
            // A countdown paused with less than a second left finishes here.
            countdownTimer();
        } else {
            digitsDecider(elapsed());
        }
    } else {
        state.paused = false;
        if (!countdown) {
            state.startTime = storedDate(defaults, "startTime");
            state.pausedTime = storedDate(defaults, "pausedTime");
        }
        // The sum starts from the stored value because checkClock may already have added this same
        // pause to the one in memory, and it would count twice. With 10 s stored, a pause at 200 s
        // and a resume at 230 s, the new total is 10 + 30 = 40 s.
        state.pauseDuration = defaults.doubleForKey("pauseDuration") + (state.pausedTime ? now - *state.pausedTime : 0.0);
        store("pauseDuration", state.pauseDuration);
        store("paused", false);
        defaults.synchronize();
        if (countdown) {
            countdownTimer();
        } else {
            digitsDecider(elapsed());
        }
        scheduleClockTimer(countdown);
        showRunningButtons();
    }
}

void ClockTool::stopwatchTimer() { digitsDecider(elapsed()); }

void ClockTool::countdownTimer() {
    ClockState& state = vc.clock;
    if (!state.startTime) return;
    const double remaining = state.universalTimeValue - elapsed();
    // The digits are cut to whole seconds, so 0.9 s left would already read 00:00:00; the
    // countdown therefore ends below 1 s, not at 0. A negative rest ends it too, as when a stored
    // countdown ran out before it was reloaded.
    if (remaining >= 1.0) {
        digitsDecider(remaining);
        return;
    }
    state.consoleTimer = vc.platform().runLoop().scheduledTimer(
        0.5, std::weak_ptr<ViewController::SelectorTarget>(vc.selectorTarget()),
        &ViewController::SelectorTarget::refreshLabel, {}, false, "refreshLabel");
    finishCountdown();
    vc.selectionHaptic();
}

void ClockTool::finishCountdown() {
    invalidateClockTimer();
    // Outside the clock the buttons are left to the current mode, and the tips label is later
    // hidden instead of refreshed.
    const bool clockShown = inClock();
    if (clockShown) {
        showStoppedButtons();
        // The corner buttons come back as the clock's own minus and plus.
        showCornerImages();
    }
    vc.tipsLabel->setText(std::string("00:00:00"));
    auto alert = UIAlertController::make(std::string("Countdown Finished!"),
                                         std::string("Your timer finished counting down!"));
    alert->addAction(UIAlertAction{"OK", AlertActionStyle::defaultStyle, {}});
    vc.platform().chrome().alerts().present(alert, true);
    vc.playUISound("UISound - Clock Tick");
    vc.platform().runLoop().scheduledTimer(
        1.5, std::weak_ptr<ViewController::SelectorTarget>(vc.selectorTarget()),
        clockShown ? &ViewController::SelectorTarget::refreshTipsLabel : &ViewController::SelectorTarget::hideTipsLabel,
        {}, false, clockShown ? "refreshTipsLabel" : "hideTipsLabel");
    // This empties startTime, so a later countdownTimer call returns at once and the alert is not
    // repeated for the same countdown.
    clearState();
}

void ClockTool::resetClock() {
    invalidateClockTimer();
    if (inClock()) {
        showStoppedButtons();
        vc.tipsLabel->setText(std::string("00:00:00"));
        vc.scheduleRefreshLabel(1.5);
    }
    clearState();
}

void ClockTool::clearState() {
    ClockState& state = vc.clock;
    state.universalTimeValue = 0.0;
    state.universalSpeedValue = 0.1;
    state.pauseDuration = 0.0;
    state.countingDown = false;
    // Empty, not false: toggleClock would take false for a running timer and pause it.
    state.paused.reset();
    state.startTime.reset();
    state.pausedTime.reset();
    for (const char* key : {"pauseDuration", "paused", "startTime", "pausedTime", "countingDown", "universalTimeValue"}) {
        vc.platform().defaults().setURL(key, std::nullopt);
    }
    vc.platform().defaults().synchronize();
}

void ClockTool::checkClock() {
    ClockState& state = vc.clock;
    if (state.clockTimer && state.clockTimer->isValid()) state.clockTimer->invalidate();
    UserDefaults& defaults = vc.platform().defaults();
    state.universalTimeValue = defaults.doubleForKey("universalTimeValue");
    state.startTime = storedDate(defaults, "startTime");
    state.pausedTime = storedDate(defaults, "pausedTime");
    const auto paused = defaults.objectForKey("paused");
    state.paused = paused && std::holds_alternative<bool>(*paused) ? std::optional<bool>(std::get<bool>(*paused))
                                                                    : std::nullopt;
    state.countingDown = defaults.boolForKey("countingDown");
    state.pauseDuration = defaults.doubleForKey("pauseDuration");
    state.universalSpeedValue = defaults.boolForKey("millisecsDisabled") ? 1.0 : 0.1;

    if (state.pausedTime && state.paused == true) {
        // Adding the pause so far freezes the reading, because the present time cancels out in
        // elapsed and leaves pausedTime - startTime less the earlier pauses. The sum stays in
        // memory; the stored value still holds only finished pauses.
        state.pauseDuration += vc.platform().clock().now() - *state.pausedTime;
        if (inClock()) {
            vc.optionButton->setHidden(false);
            vc.rightButton->setHidden(true);
            vc.leftButton->setHidden(true);
        }
        vc.logLine("-> Vantiro: Checked the timer and it was paused!");
    }
    const bool countdown = state.countingDown == true;
    if (!state.startTime && countdown) {
        if (inClock()) {
            digitsDecider(state.universalTimeValue);
            vc.mainButton->setBackgroundImage(std::string("Tickwell Play Button"));
            vc.leftButton->setHidden(true);
            vc.rightButton->setHidden(true);
            vc.optionButton->setHidden(false);
        }
        vc.logLine("-> Vantiro: Checked the timer and it was set but hasn't started yet!");
        return;
    }
    if (state.startTime) {
        // An empty optional equals neither true nor false, so ticking resumes only for a timer
        // known to be running; a paused one is just drawn once below.
        if (state.paused == false) {
            if (inClock()) {
                showRunningButtons();
                vc.optionButton->setHidden(false);
            }
            // The timer must exist before countdownTimer runs below: a countdown that has run out
            // stops it while finishing. Scheduled afterwards, it would go on ticking with nothing
            // to count.
            scheduleClockTimer(countdown);
        }
        vc.tipsLabel->setHidden(false);
        if (countdown) {
            countdownTimer();
            vc.logLine("-> Vantiro: Checked the timer and it was counting down!");
        } else {
            digitsDecider(elapsed());
            vc.logLine("-> Vantiro: Checked the timer and it was timing!");
        }
        return;
    }
    resetClock();
    vc.logLine("-> Vantiro: Checked the timer and it was default!");
}

}  // namespace vantiro
