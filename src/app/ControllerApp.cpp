/*
 * Drives a ViewController through the HostedApp interface. The constructor takes the controller
 * through its start-up calls, so an app that has been built is already on screen. After that,
 * `state`, `elementNamed` and `viewOptions` read from that one controller, while `spawnAgents`,
 * `weapon` and `echoConsole` act on it, the first two through short-lived helpers that keep the
 * controller as the shared state.
 */
#include "ControllerApp.h"

#include "agents/AgentFactory.h"
#include "core/ViewController.h"
#include "media/SceneAudioState.h"
#include "weapons/Weapons.h"

#include <type_traits>

namespace vantiro {
namespace {

class ControllerApp final : public HostedApp {
public:
    explicit ControllerApp(Platform& platform) : platform_(platform), controller_(platform) {
        // Switched off before viewDidLoad, so that lines logged during start-up are not echoed
        // either.
        controller_.setConsoleEcho(false);
        controller_.viewDidLoad();
        controller_.viewWillAppear();
        controller_.viewDidAppear();
    }

    UIButton* elementNamed(std::string_view field) const override { return controller_.elementNamed(field); }

    nlohmann::json state() const override {
        nlohmann::json out = controller_.chromeState();
        out["currentApp"] = ViewController::nameOf(controller_.currentApp);
        out["lastApp"] = ViewController::nameOf(controller_.lastApp);
        out["log"] = controller_.vantiroCrashLog;
        out["console"] = controller_.consoleLines();
        out["fields"] = controller_.fieldsState();
        // Without a scene view the key is still written, as 0, so a script can test it at any
        // time.
        out["debugOptions"] = controller_.sceneView ? controller_.sceneView->debugOptions : 0u;
        out["sceneAudio"] = sceneAudioState(controller_, platform_);
        return out;
    }

    // Returns a copy: a caller that wants later settings has to ask again.
    SceneViewOptions viewOptions() const override {
        return controller_.sceneView ? *controller_.sceneView : SceneViewOptions{};
    }

    std::optional<std::string> spawnAgents(int count) override {
        AgentFactory(controller_).spawnCrowd(count);
        return std::nullopt;
    }

    ViewController& controller() { return controller_; }

    void echoConsole(bool echo) override { controller_.setConsoleEcho(echo); }

    std::optional<std::string> weapon(const script::WeaponOrder& order) override {
        using namespace script;
        // Built for each order and gone at the return, so nothing that must last between orders
        // can live in it.
        Weapons weapons(controller_);
        const auto handOf = [](Hand hand) { return hand == Hand::left ? weaponPosition::Left : weaponPosition::Right; };
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                // The branches are chosen at compile time because the order types have different
                // fields; a plain `if` would not compile.
                if constexpr (std::is_same_v<T, WeaponGive>) {
                    weapons.equip(Weapons::makeWeapon(controller_, o.name, o.maxAmmo, o.currentAmmo, o.totalAmmo,
                                                      o.reloadTime, o.attackRate,
                                                      o.kind == WeaponKind::gun ? weaponType::Gun : weaponType::Grenade),
                                  handOf(o.hand));
                } else if constexpr (std::is_same_v<T, WeaponFire>) {
                    if (o.hand == Hand::left) weapons.useWeaponInLeftHand();
                    else weapons.useWeaponInRightHand();
                } else if constexpr (std::is_same_v<T, WeaponTrigger>) {
                    weapons.setTrigger(handOf(o.hand), o.down);
                } else if constexpr (std::is_same_v<T, WeaponReload>) {
                    weapons.reloadWeapons();
                } else {
                    // Takes whatever type is left, so a new kind of order needs its own branch
                    // above this one.
                    weapons.setTrajectoryEnabled(o.on);
                }
            },
            order);
        return std::nullopt;
    }

private:
    // A reference, not owned: the platform has to outlive this object.
    Platform& platform_;
    ViewController controller_;
};

}  // namespace

std::unique_ptr<HostedApp> startController(Platform& platform) { return std::make_unique<ControllerApp>(platform); }

ViewController* controllerOf(HostedApp& app) {
    auto* hosted = dynamic_cast<ControllerApp*>(&app);
    return hosted ? &hosted->controller() : nullptr;
}

}  // namespace vantiro
