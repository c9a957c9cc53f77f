// What the runner needs from the system it drives: the chrome elements a
// script presses, and the controller's half of the dumped state. The real
// one wraps the ViewController (ControllerApp.cpp); keeping the runner to
// this narrow face lets it build and be tested on its own.
#pragma once

#include "ScriptCommand.h"

#include "platform/scene/SceneViewOptions.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace vantiro {

class Platform;
class UIButton;

class HostedApp {
public:
    virtual ~HostedApp() = default;

    // The button held by a chrome field ("mainButton"); nullptr for an unknown field.
    virtual UIButton* elementNamed(std::string_view field) const = 0;

    // An object with currentApp, lastApp, labels, elements, constraints,
    // gestures, log, console and fields, and, when the app keeps them, the
    // AR view's debugOptions (the runner files those under session).
    virtual nlohmann::json state() const = 0;

    // How the AR view is drawn now; an app without an AR view of its own
    // gets the defaults.
    virtual SceneViewOptions viewOptions() const { return {}; }

    // Brings `count` live agents into the room at once (automation with no
    // control of its own); an error text when the app has no agents.
    virtual std::optional<std::string> spawnAgents(int /*count*/) { return std::string("this app has no agents"); }

    // Whether the app's console lines also go to standard output (the
    // runner keeps them off, as it prints only JSON; the window turns them on).
    virtual void echoConsole(bool /*echo*/) {}

    // Gives, fires, reloads or previews a weapon (automation: nothing in the
    // interface hands one out); an error text when the app has no weapons.
    virtual std::optional<std::string> weapon(const script::WeaponOrder& /*order*/) {
        return std::string("this app has no weapons");
    }
};

// Makes the app on a fresh platform and runs its start-up sequence (for the
// controller: construction, viewDidLoad, viewWillAppear, viewDidAppear).
using AppFactory = std::function<std::unique_ptr<HostedApp>(Platform&)>;

}  // namespace vantiro
