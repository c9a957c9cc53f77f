// Map: run (the loop and its failure) | execute (one std::visit arm per
// command) | helpers for presses, settings and alerts.
#include "ScriptRunner.h"

#include "Expectation.h"
#include "FrameStep.h"
#include "NodeOnScreen.h"
#include "StateDump.h"

#include "platform/ui/UIButton.h"

#include <cmath>

namespace vantiro {
namespace {

// g++ 12 with the sanitizers warns, wrongly, that the string alternative of
// this date-holding settings value may be read uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void storeDate(UserDefaults& defaults, const std::string& key, Date date) {
    // Kept as its own function so the silenced warning covers this one construction and stays
    // active for the rest of the code.
    defaults.setObject(key, UserDefaults::Value(date));
}
#pragma GCC diagnostic pop

// Merges several lambdas into one object whose call operators form a single overload set, so
// std::visit picks the arm by the type the variant holds. Without the using declaration, a call
// would be ambiguous between the bases. With no catch-all arm, a command type that fits no arm
// stops the build.
template <class... Arms>
struct Overloaded : Arms... {
    using Arms::operator()...;
};
// Deduces the base types from the braced list, because the type of a lambda has no name to write
// as a template argument.
template <class... Arms>
Overloaded(Arms...) -> Overloaded<Arms...>;

}  // namespace

// Keeps references to all three arguments, so each must outlive the runner.
ScriptRunner::ScriptRunner(HeadlessSystem& system, DeviceDriver& device, std::ostream& out)
    : system_(system), device_(device), out_(out) {}

// Stops at the first command that returns a message; the effects of the commands before it stay in
// place. An empty script succeeds.
std::optional<RunFailure> ScriptRunner::run(const script::Script& script) {
    for (const auto& command : script.commands) {
        // Matters when run is called again after a failed restart. The run in which the restart
        // failed has already returned with that error, and the next one is refused at its first
        // command. execute does not make this check itself.
        if (!alive_) return RunFailure{command.line, command.text, "the system is no longer running"};
        if (auto error = execute(command.action)) return RunFailure{command.line, command.text, *error};
    }
    return std::nullopt;
}

// Built afresh on each call and shared by dump and expect, so an expectation is tested against the
// same data that dump would print at that moment.
nlohmann::json ScriptRunner::state() {
    return fullState(system_.platform(), system_.devices(), system_.app().state(),
                     device_.state(system_.platform(), system_.devices()));
}

// All arms must have the same return type for std::visit. Those that return std::nullopt directly
// therefore spell the type out, since it would otherwise be deduced as std::nullopt_t; the others
// forward a call that already returns the optional.
std::optional<std::string> ScriptRunner::execute(const script::Action& action) {
    using namespace script;
    // Looked up for each command and not kept as a member, because a restart brings a new
    // platform. For the same reason the restart arm must not use this reference after
    // system_.restart().
    Platform& platform = system_.platform();
    return std::visit(
        Overloaded{
            [&](const Frames& frames) -> std::optional<std::string> {
                // A count of zero or less runs no frame and still succeeds.
                for (int k = 0; k < frames.count; ++k) runOneFrame(platform);
                return std::nullopt;
            },
            [&](const Press& press) { return pressLike("press", press.element); },
            [&](const Hold& hold) { return pressLike("hold", hold.element); },
            [&](const LongPressElement& longPress) { return pressLike("longpress", longPress.element); },
            [&](const Release& release) -> std::optional<std::string> {
                if (touches_.releaseElement(platform, release.element)) return std::nullopt;
                return "release: " + release.element + " is not held (hold it first)";
            },
            [&](const Tap& tap) -> std::optional<std::string> {
                touches_.tap(platform, Vector2(tap.x, tap.y));
                return std::nullopt;
            },
            [&](const DoubleTap& tap) -> std::optional<std::string> {
                touches_.doubleTap(platform, Vector2(tap.x, tap.y));
                return std::nullopt;
            },
            [&](const LongPressAt& press) -> std::optional<std::string> {
                touches_.longPress(platform, Vector2(press.x, press.y), press.seconds);
                return std::nullopt;
            },
            [&](const Pan& pan) -> std::optional<std::string> {
                touches_.pan(platform, Vector2(pan.dx, pan.dy), pan.seconds);
                return std::nullopt;
            },
            [&](const Pinch& pinch) -> std::optional<std::string> {
                touches_.pinch(platform, pinch.scale, pinch.seconds);
                return std::nullopt;
            },
            [&](const Swipe& swipe) -> std::optional<std::string> {
                touches_.swipe(platform, swipe.direction);
                return std::nullopt;
            },
            [&](const TapNode& tapNode) -> std::optional<std::string> {
                auto point = screenPointOfNode(platform, tapNode.name);
                // The result holds either a message or a point, so the std::get below is reached
                // only once the message has been ruled out.
                if (auto* why = std::get_if<std::string>(&point)) return "tapnode: " + *why;
                touches_.tap(platform, std::get<Vector2>(point));
                return std::nullopt;
            },
            [&](const TouchRaw& touch) -> std::optional<std::string> {
                touches_.deliver(platform, touch);
                return std::nullopt;
            },
            [&](const ChooseAlertAction& choice) { return chooseAlertAction(choice.action); },
            [&](const DefaultsSet& set) { return setDefaults(set); },
            [&](const DefaultsRemove& remove) -> std::optional<std::string> {
                platform.defaults().removeObjectForKey(remove.key);
                if (!platform.defaults().synchronize()) return "defaults remove: the settings file cannot be written";
                return std::nullopt;
            },
            [&](const DevicePose& pose) -> std::optional<std::string> {
                device_.setPose(platform, pose);
                return std::nullopt;
            },
            [&](const DeviceMove& move) -> std::optional<std::string> {
                device_.move(platform, move);
                // Frames are run here so that the next command normally starts after the motion
                // has ended, not in the middle of it.
                runWhileDeviceMoves(move.seconds);
                return std::nullopt;
            },
            [&](const DeviceTurn& turn) -> std::optional<std::string> {
                device_.turn(platform, turn);
                runWhileDeviceMoves(turn.seconds);
                return std::nullopt;
            },
            [&](const DeviceStep& step) -> std::optional<std::string> {
                device_.step(platform, step);
                return std::nullopt;
            },
            [&](const SpawnAgents& spawn) -> std::optional<std::string> {
                if (auto error = system_.app().spawnAgents(spawn.count)) return "agents spawn: " + *error;
                return std::nullopt;
            },
            [&](const WeaponCommand& weapon) -> std::optional<std::string> {
                if (auto error = system_.app().weapon(weapon.order)) return weaponLine(weapon.order) + ": " + *error;
                return std::nullopt;
            },
            [&](const DeviceBattery& battery) -> std::optional<std::string> {
                device_.setBattery(system_.devices(), battery.level);
                return std::nullopt;
            },
            [&](const DeviceTorch& torch) -> std::optional<std::string> {
                device_.setTorch(system_.devices(), torch.setting);
                return std::nullopt;
            },
            [&](const DeviceFrontCamera& camera) -> std::optional<std::string> {
                device_.setFrontCamera(platform, camera.present);
                return std::nullopt;
            },
            [&](const DeviceVolume& volume) -> std::optional<std::string> {
                // Where the platform has no output volume service, the command does nothing and
                // counts as success.
                if (auto& buttons = platform.services().outputVolume) buttons->pressVolumeButton(volume.up);
                return std::nullopt;
            },
            [&](const script::DeviceOrientation& orientation) -> std::optional<std::string> {
                device_.setOrientation(platform, orientation.orientation);
                return std::nullopt;
            },
            [&](const DeviceLight& light) -> std::optional<std::string> {
                // Tests whether a level was given, not its value, so a level of 0 still takes this
                // branch. A given level takes precedence over the dark flag.
                if (light.level) {
                    device_.setLightLevel(platform, *light.level);
                } else {
                    device_.setLight(platform, light.dark);
                }
                return std::nullopt;
            },
            [&](const DeviceFault& fault) -> std::optional<std::string> {
                device_.injectFault(platform, fault);
                return std::nullopt;
            },
            [&](const Restart&) -> std::optional<std::string> {
                // Must come before the restart, while the old platform is still there to read
                // from.
                device_.remember(platform);
                // touches_ outlives the restart, so holds made on the old platform have to be
                // dropped here.
                touches_.forgetHeldTouches();
                if (auto error = system_.restart()) {
                    // Nothing sets this back to true, so the runner accepts no further scripts.
                    alive_ = false;
                    return "restart: the system did not start again: " + *error;
                }
                return std::nullopt;
            },
            [&](const Dump&) -> std::optional<std::string> {
                // An indent of -1 keeps the object on one line. The replace handler substitutes
                // invalid UTF-8 with U+FFFD, where the default handler would throw.
                out_ << state().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
                // Lets whoever reads the stream see this line before the next command runs.
                out_.flush();
                return std::nullopt;
            },
            [&](const Snapshot& snapshot) -> std::optional<std::string> {
                // Calling an empty std::function would throw, so a missing writer becomes an
                // ordinary command failure.
                if (!snapshots_) {
                    return "snapshot " + snapshot.file + ": this build has no renderer, so there is no picture of the screen to save";
                }
                std::filesystem::path file(snapshot.file);
                // With output directory "out", "a/b.png" becomes "out/a/b.png"; an absolute path
                // is used as given. Messages keep the spelling from the script.
                if (file.is_relative()) file = outputDirectory_ / file;
                if (auto error = snapshots_(platform, system_.app(), file)) return "snapshot " + snapshot.file + ": " + *error;
                return std::nullopt;
            },
            [&](const Expect& expect) { return checkExpectation(state(), expect); },
        },
        action);
}

// The command word both selects the gesture and starts the error text; any word other than "press"
// or "hold" means a long press. The button is looked up on every call, so no pointer is carried
// across a restart.
std::optional<std::string> ScriptRunner::pressLike(const std::string& command, const std::string& field) {
    Platform& platform = system_.platform();
    UIButton* button = system_.app().elementNamed(field);
    if (!button) return command + ": the app has no element " + field;
    if (command == "press") {
        touches_.pressElement(platform, *button);
    } else if (command == "hold") {
        // Holds are tracked by element name, so a second hold under the same name is refused
        // before any touch is sent.
        if (touches_.isHeld(field)) return "hold: " + field + " is already held (release it first)";
        touches_.holdElement(platform, field, *button);
    } else {
        touches_.longPressElement(platform, *button);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::setDefaults(const script::DefaultsSet& set) {
    UserDefaults& defaults = system_.platform().defaults();
    switch (set.type) {
        case script::DefaultsType::boolean:
            // The match is exact and case-sensitive: "yes" stores true, while "no" and also "True"
            // store false.
            defaults.setBool(set.key, set.value == "true" || set.value == "yes" || set.value == "1");
            break;
        case script::DefaultsType::number:
            // The text must already be known to be a number, since std::stod throws on anything it
            // cannot convert and nothing here catches that.
            defaults.setDouble(set.key, std::stod(set.value));
            break;
        case script::DefaultsType::date: {
            // "now" comes from the platform's clock, not directly from the host's. Both branches
            // yield an optional, so one check below covers them.
            const auto date = set.value == "now" ? std::optional<Date>(system_.platform().clock().now())
                                                 : Date::fromIso8601(set.value);
            // Returns before anything is stored, so a bad date leaves the setting as it was.
            if (!date) return "defaults set: \"" + set.value + "\" is not a date";
            storeDate(defaults, set.key, *date);
            break;
        }
    }
    // The value has been set by this point; a failure here concerns writing it to the file.
    if (!defaults.synchronize()) return "defaults set: the settings file cannot be written";
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::chooseAlertAction(const std::string& action) {
    AlertPresenter& alerts = system_.platform().chrome().alerts();
    const auto alert = alerts.presented();
    if (!alert) return "alert: no alert is on screen";
    if (!alert->action(action)) {
        std::string offered;
        // The first title opens with a quote and later ones with a comma and a quote, so OK and
        // Cancel are listed as "OK", "Cancel".
        for (const auto& a : alert->actions()) offered += (offered.empty() ? "\"" : ", \"") + a.title + "\"";
        return "alert: the alert \"" + alert->title().value_or("") + "\" has no action \"" + action +
               "\" (it offers " + (offered.empty() ? std::string("none") : offered) + ")";
    }
    // Reached only when the alert on screen offers this action.
    alerts.choose(action);
    return std::nullopt;
}

// Runs frames until the simulation reports that the device is still, or the limit is reached. The
// limit assumes 60 frames per second, rounded up, plus 10: 0.5 seconds gives 30 + 10 = 40 frames.
// Reaching it is not reported as an error.
void ScriptRunner::runWhileDeviceMoves(double seconds) {
    Platform& platform = system_.platform();
    // The motion ends within its own time; the margin only guards the loop.
    const int limit = static_cast<int>(std::ceil(seconds * 60.0)) + 10;
    int frames = 0;
    // The test comes after the frame, so even a motion of 0 seconds gets one frame.
    do {
        runOneFrame(platform);
        ++frames;
    } while (platform.simulation().isDeviceMoving() && frames < limit);
}

}  // namespace vantiro
