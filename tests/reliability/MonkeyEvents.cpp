/*
 * Turns random draws and the present state of the screen into the next test event, written as
 * script lines; nothing is performed here. `next` first considers a presented alert, then steering
 * by the learned map, then a weighted draw among the kinds. `observe` closes the loop: it has to
 * be told how an event ended, because its counts, edges and reveals are what `steer` reads on
 * later calls. The builders share one random source and one finger counter, so adding or removing
 * a draw in one of them shifts the events that follow for the same seed.
 */
#include "MonkeyEvents.h"

#include "MonkeyScript.h"

#include "app/NodeOnScreen.h"
#include "app/ScriptCommand.h"
#include "app/TouchDriver.h"
#include "core/ViewController.h"

#include "platform/ui/AlertPresenter.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vantiro {
namespace {

// The area `touchOnScreen` draws from. `twoFingerRotation` has its own literal ranges for the
// centre, so another screen size has to be carried over there too.
constexpr float kScreenWidth = 390.0f;
constexpr float kScreenHeight = 844.0f;

// How often each kind of event comes, out of the sum. Presses of the buttons
// a person can see come most, so the hubs lead into every mode often.
enum class Kind { pressVisible, pressAny, longPressElement, touch, tapNode, rotation, motion, fault, light,
                  battery, orientation, restart, time };
struct Weight {
    Kind kind;
    int weight;
};
// The weights sum to 902, so a visible press comes in about 35 of 100 weighted draws and a restart
// in about 2 of 1000. `next` adds them up itself, so a row can change alone, but a kind without a
// row is never drawn.
constexpr Weight kWeights[] = {
    {Kind::pressVisible, 320}, {Kind::pressAny, 40}, {Kind::longPressElement, 25}, {Kind::touch, 170},
    {Kind::tapNode, 60},       {Kind::rotation, 15}, {Kind::motion, 90},          {Kind::fault, 20},
    {Kind::light, 20},         {Kind::battery, 5},   {Kind::orientation, 5},      {Kind::restart, 2},
    {Kind::time, 130},
};

}  // namespace

MonkeyEvent MonkeyEvents::next(HeadlessSystem& system, const DeviceDriver& device, ViewController& vc) {
    // An alert is modal: most of the time the monkey answers it, as a person would.
    if (const auto& alert = system.platform().chrome().alerts().presented(); alert && !alert->actions().empty()) {
        // In the other 3 of 10 cases the monkey carries on below, so ordinary events also arrive
        // while an alert is up. The test for an empty action list above matters: `below(0)` would
        // divide by zero.
        if (below(10) < 7) {
            const auto& action = alert->actions()[static_cast<std::size_t>(below(static_cast<int>(alert->actions().size())))];
            return {"alert", {"alert " + quoted(action.title)}, false};
        }
    }
    // Almost half the time the monkey heads for new ground.
    if (below(100) < 45) {
        // `steer` may come back with nothing, and then the weighted draw decides. It has used up
        // random numbers by then all the same.
        if (auto steered = steer(system, vc)) return *steered;
    }
    int total = 0;
    for (const auto& w : kWeights) total += w.weight;
    int pick = below(total);
    Kind kind = Kind::time;
    // Walks the table, taking off each weight that is passed. A pick of 350 is not below 320,
    // becomes 30, and 30 is below 40, so it lands on `pressAny`.
    for (const auto& w : kWeights) {
        if (pick < w.weight) {
            kind = w.kind;
            break;
        }
        pick -= w.weight;
    }
    switch (kind) {
        case Kind::pressVisible: return pressVisible(system, vc);
        case Kind::pressAny: return pressAny(system, "press");
        case Kind::longPressElement: return pressAny(system, "longpress");
        case Kind::touch: return touchOnScreen();
        case Kind::tapNode: return tapOnNode(system);
        case Kind::rotation: return twoFingerRotation();
        case Kind::motion: return deviceMotion(system, device);
        case Kind::fault: return trackingFault();
        case Kind::light: return lightChange();
        case Kind::battery: return {"battery", {"device battery " + number(uniform(0.0, 1.0))}, false};
        case Kind::orientation: {
            static const char* const names[] = {"portrait", "landscape-left", "landscape-right"};
            return {"orientation", {std::string("device orientation ") + names[below(3)]}, false};
        }
        case Kind::restart: return {"restart", {"restart"}, false};
        case Kind::time: return timePassing();
    }
    return timePassing();
}

void MonkeyEvents::observe(microapps before, const MonkeyEvent& event, microapps after,
                           const std::vector<std::string>& shown) {
    // Counted before the control is looked at, so a mode change caused by time or a plain tap is
    // an entry too. The raw value is used as an index unchecked, so it must lie in 0 to
    // `microappCount` - 1.
    if (after != before) ++entries_[static_cast<std::size_t>(rawValue(after))];
    if (event.control.empty()) return;
    // The latest outcome replaces the earlier one. A control that stayed in the mode is stored as
    // leading to itself, which is how `steer` knows it has been tried.
    edges_[before][event.control] = after;
    if (after == before) {
        for (const auto& element : shown) reveals_[before][element] = event.control;
    }
}

// Lists what can be done now, each entry with a control name free of coordinates, so it matches
// edges learned when the thing stood elsewhere. The four swipes go in unconditionally, so the list
// is never empty.
std::vector<MonkeyEvent> MonkeyEvents::controlsOnScreen(HeadlessSystem& system, ViewController& vc) {
    std::vector<MonkeyEvent> controls;
    for (const auto& name : script::elementNames()) {
        UIButton* button = vc.elementNamed(name);
        if (button && TouchDriver::touchPoint(system.platform(), *button)) {
            controls.push_back({"press", {"press " + name}, false, "press " + name});
        }
    }
    static const char* const directions[] = {"left", "right", "up", "down"};
    for (const char* direction : directions) {
        controls.push_back({"swipe", {std::string("swipe ") + direction}, false, std::string("swipe ") + direction});
    }
    // Named nodes on screen (launcher icons, cursor buttons, photos): a few, drawn at random.
    std::vector<std::string> names;
    // Each name is kept once, since the learned edges are keyed by name and could not tell two
    // nodes of the same name apart.
    system.platform().scene().rootNode()->enumerateChildNodes([&](const NodePtr& node, bool&) {
        if (!node->name().empty() && std::find(names.begin(), names.end(), node->name()) == names.end()) {
            names.push_back(node->name());
        }
    });
    // Draws without putting back, at most eight times. A node with no point on the screen still
    // uses up its draw, so fewer than eight may be added.
    for (int k = 0; k < 8 && !names.empty(); ++k) {
        const std::size_t pick = static_cast<std::size_t>(below(static_cast<int>(names.size())));
        const std::string name = names[pick];
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(pick));
        auto point = screenPointOfNode(system.platform(), name);
        if (const auto* at = std::get_if<Vector2>(&point)) {
            controls.push_back({"tapnode", {"tap " + number(at->x) + " " + number(at->y) + "  # on " + name}, false,
                                "tapnode " + name});
        }
    }
    return controls;
}

std::optional<MonkeyEvent> MonkeyEvents::steer(HeadlessSystem& system, ViewController& vc) {
    const microapps here = vc.currentApp;
    std::vector<MonkeyEvent> controls = controlsOnScreen(system, vc);
    if (controls.empty()) return std::nullopt;
    const auto& known = edges_[here];
    std::vector<std::size_t> untried;
    for (std::size_t k = 0; k < controls.size(); ++k) {
        if (!known.count(controls[k].control)) untried.push_back(k);
    }
    // When something is untried, it is chosen only half the time; otherwise the search below runs,
    // so a mode with many untried controls does not hold the monkey.
    if (!untried.empty() && below(2) == 0) return controls[untried[static_cast<std::size_t>(below(static_cast<int>(untried.size())))]];

    // Breadth first over the learned edges to the least entered mode reachable.
    std::map<microapps, std::string> firstStep{{here, ""}};
    std::vector<microapps> frontier{here};
    for (std::size_t head = 0; head < frontier.size(); ++head) {
        // A copy, because `push_back` below may move the vector's storage; the loop goes by index
        // for the same reason.
        const microapps from = frontier[head];
        for (const auto& [control, to] : edges_[from]) {
            if (firstStep.count(to)) continue;
            // Only the first control of the way is carried along. If "press x" leads from here to
            // B and "press y" from B to C, both B and C get "press x", as that is the one to use
            // now.
            firstStep[to] = from == here ? control : firstStep[from];
            frontier.push_back(to);
        }
    }
    std::optional<microapps> target;
    for (const auto& [mode, step] : firstStep) {
        if (mode == here) continue;
        // Distance plays no part in the choice. On equal counts the strict comparison keeps the
        // mode that comes first in the map's order.
        if (!target || entries(mode) < entries(*target)) target = mode;
    }
    // No learned edge leads out of this mode yet.
    if (!target) return std::nullopt;
    const std::string& step = firstStep[*target];
    // The step can be missing from the list: its button takes no touch now, its node was not among
    // those drawn, or it was learned from a long press, which the list does not offer.
    for (const auto& control : controls) {
        if (control.control == step) return control;
    }
    // The step's button is hidden now: the control that showed it here before.
    if (step.rfind("press ", 0) == 0) {
        const auto& shownBy = reveals_[here];
        // Cuts off the six characters of "press ", so "press exitButton" looks up "exitButton".
        // Only the control that brings the button out is returned; pressing the button itself is
        // left to a later event.
        if (auto found = shownBy.find(step.substr(6)); found != shownBy.end()) {
            for (const auto& control : controls) {
                if (control.control == found->second) return control;
            }
        }
    }
    return std::nullopt;
}

MonkeyEvent MonkeyEvents::pressVisible(HeadlessSystem& system, ViewController& vc) {
    std::vector<std::string> visible;
    for (const auto& name : script::elementNames()) {
        UIButton* button = vc.elementNamed(name);
        if (button && TouchDriver::touchPoint(system.platform(), *button)) visible.push_back(name);
    }
    if (visible.empty()) return pressAny(system, "press");
    const std::string& name = visible[static_cast<std::size_t>(below(static_cast<int>(visible.size())))];
    return {"press", {"press " + name}, false, "press " + name};
}

MonkeyEvent MonkeyEvents::pressAny(HeadlessSystem& system, const char* verb) {
    const auto& names = script::elementNames();
    const auto& name = names[static_cast<std::size_t>(below(static_cast<int>(names.size())))];
    UIButton* button = system.app().elementNamed(name);
    // A press that cannot land is counted under its own kind, such as "press-hidden", while the
    // script line keeps the plain verb. Its control stays empty, so `observe` learns no edge from
    // it.
    const bool takesTouch = button && TouchDriver::touchPoint(system.platform(), *button);
    // A press on a button that takes no touch lands nowhere: nothing may change.
    return {std::string(verb) + (takesTouch ? "" : "-hidden"), {std::string(verb) + " " + name}, !takesTouch,
            takesTouch ? std::string(verb) + " " + name : std::string()};
}

MonkeyEvent MonkeyEvents::touchOnScreen() {
    // Mostly on the screen; now and then just outside it.
    const auto point = [this] {
        // One time in 20 the range grows by 40 on each side, to x from -40 to 430 and y from -40
        // to 884; such a point can still fall on the screen.
        const float margin = below(20) == 0 ? 40.0f : 0.0f;
        return std::pair{static_cast<float>(uniform(-margin, kScreenWidth + margin)),
                         static_cast<float>(uniform(-margin, kScreenHeight + margin))};
    };
    const auto [x, y] = point();
    const std::string at = number(x) + " " + number(y);
    switch (below(8)) {
        case 0:
        case 1: return {"tap", {"tap " + at}, false};
        case 2: return {"doubletap", {"doubletap " + at}, false};
        case 3: return {"longpress", {"longpress " + at + " " + number(uniform(0.2, 1.2))}, false};
        case 4:
            return {"pan", {"pan " + number(uniform(-300, 300)) + " " + number(uniform(-500, 500)) + " " +
                            number(uniform(0.1, 0.8))}, false};
        case 5: return {"pinch", {"pinch " + number(uniform(0.2, 4.0)) + " " + number(uniform(0.1, 0.6))}, false};
        case 6: {
            static const char* const directions[] = {"left", "right", "up", "down"};
            const std::string line = std::string("swipe ") + directions[below(4)];
            // The line also serves as the control, in the same wording as in `controlsOnScreen`,
            // so swipes drawn here teach edges that `steer` can use.
            return {"swipe", {line}, false, line};
        }
        default: {
            // A raw drag of one finger, which ends cancelled now and then.
            const std::int64_t id = nextFinger_++;
            MonkeyEvent drag{"drag", {"touch down " + std::to_string(id) + " " + at}, false};
            float px = x, py = y;
            const int steps = 1 + below(20);
            // A random walk of 1 to 20 moves, up to 15 along each axis, with a frame before each
            // move so that the moves fall on separate frames. The path is not clamped and may
            // leave the screen; the finger ends where the last move left it.
            for (int k = 0; k < steps; ++k) {
                px += static_cast<float>(uniform(-15, 15));
                py += static_cast<float>(uniform(-15, 15));
                drag.lines.push_back("frames 1");
                drag.lines.push_back("touch move " + std::to_string(id) + " " + number(px) + " " + number(py));
            }
            drag.lines.push_back(std::string("touch ") + (below(6) == 0 ? "cancel " : "up ") + std::to_string(id) +
                                 " " + number(px) + " " + number(py));
            drag.lines.push_back("frames " + std::to_string(1 + below(30)));
            return drag;
        }
    }
}

MonkeyEvent MonkeyEvents::tapOnNode(HeadlessSystem& system) {
    std::vector<std::string> names;
    system.platform().scene().rootNode()->enumerateChildNodes([&](const NodePtr& node, bool&) {
        // Repeated names are kept here, so a name that several nodes carry is drawn more often.
        // The point is then looked up by name alone.
        if (!node->name().empty()) names.push_back(node->name());
    });
    if (names.empty()) return touchOnScreen();
    const std::string& name = names[static_cast<std::size_t>(below(static_cast<int>(names.size())))];
    auto point = screenPointOfNode(system.platform(), name);
    const auto* at = std::get_if<Vector2>(&point);
    if (!at) return touchOnScreen();
    // Written as a tap at the point, so the replay does not depend on finding the node again.
    return {"tapnode", {"tap " + number(at->x) + " " + number(at->y) + "  # on " + name}, false, "tapnode " + name};
}

// Two fingers on opposite sides of a centre turn and spread together. With centre (200, 400),
// radius 50, a quarter turn and no growth, the first goes from (250, 400) to (200, 450) and the
// second from (150, 400) to (200, 350).
MonkeyEvent MonkeyEvents::twoFingerRotation() {
    const std::int64_t a = nextFinger_++, b = nextFinger_++;
    const float cx = static_cast<float>(uniform(100, 290)), cy = static_cast<float>(uniform(200, 650));
    const float radius = static_cast<float>(uniform(30, 120));
    const double turn = uniform(-3.0, 3.0), grow = uniform(0.6, 1.6);
    const int steps = 2 + below(25);
    const auto at = [&](double angle, double r) {
        return number(static_cast<float>(cx + r * std::cos(angle))) + " " +
               number(static_cast<float>(cy + r * std::sin(angle)));
    };
    MonkeyEvent event{"rotation",
                      {"touch down " + std::to_string(a) + " " + at(0.0, radius),
                       "touch down " + std::to_string(b) + " " + at(M_PI, radius)},
                      false};
    for (int k = 1; k <= steps; ++k) {
        // Runs from 1/steps up to exactly 1, so the last moves already stand where the fingers
        // lift and the lift adds no jump.
        const double t = static_cast<double>(k) / steps;
        const double angle = turn * t, r = radius * (1.0 + (grow - 1.0) * t);
        event.lines.push_back("frames 1");
        event.lines.push_back("touch move " + std::to_string(a) + " " + at(angle, r));
        event.lines.push_back("touch move " + std::to_string(b) + " " + at(angle + M_PI, r));
    }
    const double r = radius * grow;
    event.lines.push_back("touch up " + std::to_string(a) + " " + at(turn, r));
    event.lines.push_back("touch up " + std::to_string(b) + " " + at(turn + M_PI, r));
    event.lines.push_back("frames " + std::to_string(1 + below(20)));
    return event;
}

MonkeyEvent MonkeyEvents::deviceMotion(HeadlessSystem& system, const DeviceDriver& device) {
    const auto state = device.state(system.platform(), system.devices());
    const float x = state["position"][0].get<float>(), z = state["position"][2].get<float>();
    const float forwardY = state["forward"][1].get<float>();
    // Stay inside the room: far from the middle, walk back towards it.
    if (std::abs(x) > 1.5f || std::abs(z) > 1.5f) {
        return {"move", {"device move " + number(-x * 0.7f) + " 0 " + number(-z * 0.7f) + " 0.8"}, true};
    }
    // Looking far up or down: stand up straight again (a set-up move).
    if (std::abs(forwardY) > 0.85f) {
        return {"pose", {"device pose " + number(x) + " 0 " + number(z) + " " + number(uniform(-180, 180)) + " " +
                         number(uniform(-40, 10)) + " 0"}, true};
    }
    // Now and then faster than the tracker follows (a shake).
    const double seconds = below(8) == 0 ? uniform(0.05, 0.2) : uniform(0.2, 0.8);
    switch (below(5)) {
        case 0:
        case 1:
            return {"move", {"device move " + number(uniform(-1, 1)) + " " + number(uniform(-0.3, 0.3)) + " " +
                             number(uniform(-1, 1)) + " " + number(seconds)}, true};
        case 2:
        case 3:
            return {"turn", {"device turn " + number(uniform(-120, 120)) + " " + number(uniform(-40, 40)) + " " +
                             number(seconds)}, true};
        default: {
            MonkeyEvent walk{"step", {}, true};
            const int steps = 1 + below(15);
            // Drawn once for the whole walk, so it goes on evenly, one step a frame. The longest,
            // 15 steps, adds up to at most 0.45 along each axis and 45 degrees of yaw.
            const float dx = static_cast<float>(uniform(-0.03, 0.03)), dz = static_cast<float>(uniform(-0.03, 0.03));
            const float yaw = static_cast<float>(uniform(-3, 3)), pitch = static_cast<float>(uniform(-1, 1));
            for (int k = 0; k < steps; ++k) {
                walk.lines.push_back("device step " + number(dx) + " 0 " + number(dz) + " " + number(yaw) + " " +
                                     number(pitch));
                walk.lines.push_back("frames 1");
            }
            return walk;
        }
    }
}

MonkeyEvent MonkeyEvents::trackingFault() {
    static const char* const faults[] = {"excessive-motion", "insufficient-features", "relocalizing", "none"};
    std::string line = std::string("device fault ") + faults[below(4)];
    // Half of the lines carry a number from 0.2 to 5, also when the fault drawn is "none". The
    // frames that follow let the app run under the new state before the event ends.
    if (below(2) == 0) line += " " + number(uniform(0.2, 5.0));
    return {"fault", {line, "frames " + std::to_string(1 + below(10))}, true};
}

MonkeyEvent MonkeyEvents::lightChange() {
    switch (below(3)) {
        case 0: return {"light", {"device light dark", "frames " + std::to_string(1 + below(10))}, true};
        case 1: return {"light", {"device light normal", "frames " + std::to_string(1 + below(10))}, true};
        default:
            return {"light", {"device light " + number(uniform(0.0, 1.0)), "frames " + std::to_string(1 + below(10))},
                    true};
    }
}

MonkeyEvent MonkeyEvents::timePassing() {
    // Mostly a few frames; sometimes long enough for the timers of a mode
    // (blinks, transient texts, the clapperboard, the brain cycle) to fire.
    if (below(15) == 0) return {"wait", {"wait " + number(uniform(1.0, 6.0))}, false};
    return {"frames", {"frames " + std::to_string(1 + below(10))}, false};
}

}  // namespace vantiro
