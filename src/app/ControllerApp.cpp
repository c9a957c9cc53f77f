#include "ControllerApp.h"

#include "agents/AgentFactory.h"
#include "core/ViewController.h"
#include "media/SceneAudioState.h"

namespace vantiro {
namespace {

class ControllerApp final : public HostedApp {
public:
    explicit ControllerApp(Platform& platform) : platform_(platform), controller_(platform) {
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
        out["debugOptions"] = controller_.sceneView ? controller_.sceneView->debugOptions : 0u;
        out["sceneAudio"] = sceneAudioState(controller_, platform_);
        return out;
    }

    SceneViewOptions viewOptions() const override {
        return controller_.sceneView ? *controller_.sceneView : SceneViewOptions{};
    }

    std::optional<std::string> spawnAgents(int count) override {
        AgentFactory(controller_).spawnCrowd(count);
        return std::nullopt;
    }

private:
    Platform& platform_;
    ViewController controller_;
};

}  // namespace

std::unique_ptr<HostedApp> startController(Platform& platform) { return std::make_unique<ControllerApp>(platform); }

}  // namespace vantiro
