// The monkey's next event: chosen by the platform's seeded random source
// and written as the runner script lines that perform it, so the run that
// is checked and the script that replays it are the same commands.
#pragma once

#include "app/DeviceDriver.h"
#include "app/HeadlessSystem.h"

#include "platform/foundation/Random.h"

#include "core/Microapps.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

class ViewController;

struct MonkeyEvent {
    std::string kind;                // for the figures ("press", "pan", ...)
    std::vector<std::string> lines;  // runner script lines, in order
    // An event that must leave the mode and the chrome's visible buttons as
    // they were: device motion, light, tracking faults, a press on a button
    // that takes no touch.
    bool keepsChrome = false;
    // What the event does, without its coordinates ("press exitButton",
    // "swipe left", "tapnode Add Friend"): the edges of the map of modes the
    // monkey learns. Empty for events that name no control.
    std::string control = {};
};

class MonkeyEvents {
public:
    explicit MonkeyEvents(std::uint32_t seed) : random_(seed) {}

    // The next event for the system as it stands now.
    MonkeyEvent next(HeadlessSystem& system, const DeviceDriver& device, ViewController& vc);
    // What the event did: the mode before and after it. The monkey learns
    // which control leads from which mode to which, and how often each mode
    // was entered, so it can steer towards the modes it saw least.
    // `shown`: the chrome elements the event brought out while the mode
    // stayed (a corner button opening its menu), learned as the way to
    // reach a hidden element that leads on.
    void observe(microapps before, const MonkeyEvent& event, microapps after, const std::vector<std::string>& shown);
    long long entries(microapps app) const { return entries_[static_cast<std::size_t>(rawValue(app))]; }

private:
    // A control to try in this mode: one never tried here first, else the
    // first step of the shortest known way to the least entered mode.
    std::optional<MonkeyEvent> steer(HeadlessSystem& system, ViewController& vc);
    std::vector<MonkeyEvent> controlsOnScreen(HeadlessSystem& system, ViewController& vc);
    MonkeyEvent pressVisible(HeadlessSystem& system, ViewController& vc);
    MonkeyEvent pressAny(HeadlessSystem& system, const char* verb);
    MonkeyEvent touchOnScreen();
    MonkeyEvent tapOnNode(HeadlessSystem& system);
    MonkeyEvent twoFingerRotation();
    MonkeyEvent deviceMotion(HeadlessSystem& system, const DeviceDriver& device);
    MonkeyEvent trackingFault();
    MonkeyEvent lightChange();
    MonkeyEvent timePassing();

    double uniform(double lo, double hi) { return random_.uniform(lo, hi); }
    int below(int n) { return static_cast<int>(random_.nextUInt32() % static_cast<std::uint32_t>(n)); }

    Random random_;
    std::array<long long, microappCount> entries_{};
    // mode -> control -> the mode it led to last time (itself: it stayed).
    std::map<microapps, std::map<std::string, microapps>> edges_;
    // mode -> element -> the control that showed it there.
    std::map<microapps, std::map<std::string, std::string>> reveals_;
    std::int64_t nextFinger_ = 500'000'000;  // apart from the runner's own finger ids
};

}  // namespace vantiro
