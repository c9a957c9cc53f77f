// The platform as one object: what a front end builds before it constructs
// the controller, and what the controller reaches every service through.
//
// One frame (RunLoop::runFrame) first runs the work waiting on the manual
// serial queues, then, after the due timers, these observers in order:
//   1. the AR session (tracking, anchors, the device's camera pose),
//   2. the camera pose copied to the scene's point of view,
//   3. the scene (actions, physics, constraints, node audio),
//   4. the chrome (time-based gestures, then animations),
//   5. the device services (finished sounds, due notifications),
//   6. the will-render callback (the controller only queues its frame tick),
// and then the main queue drains.
#pragma once

#include "DeviceServices.h"

#include "platform/ar/SimulatedARSession.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/DataPaths.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceOrientation.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Viewport.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneCache.h"
#include "platform/ui/ChromeRoot.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace vantiro {

struct PlatformOptions {
    // Everything the system writes goes under this folder; none: the XDG folders.
    std::optional<std::filesystem::path> dataDirectory;
    std::string roomName = "living-room";
    std::uint32_t seed = Random::defaultSeed;
    // Virtual time (tests, the headless runner) or the system clock (the desktop).
    bool manualClock = true;
    // Background work waits for runPending() (deterministic) or runs on a thread.
    SerialQueue::Mode backgroundMode = SerialQueue::Mode::Manual;
    ContentLocator content = ContentLocator::fromEnvironment();
    // How dates read: fixed English (reproducible runs) or the user's locale.
    // The time zone is the process's (the headless runner pins TZ=UTC).
    DateConvention dateConvention = DateConvention::english;
};

class Platform {
public:
    // Fails (with a message) when the room cannot be loaded or the data
    // folders cannot be made; `services` come from makeDesktopServices or
    // makeRecordingServices (called with the same data paths).
    static std::variant<std::unique_ptr<Platform>, std::string> create(PlatformOptions options,
                                                                       std::function<DeviceServices(const DataPaths&, const ContentLocator&)> makeServices);

    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The const accessors are for readers that never change the platform (the renderer).
    Clock& clock() { return *clock_; }
    ManualClock* manualClock() { return manualClock_; }  // null under the system clock
    RunLoop& runLoop() { return *runLoop_; }
    const RunLoop& runLoop() const { return *runLoop_; }
    SerialQueue& backgroundQueue() { return *backgroundQueue_; }
    // A serial queue of the platform's background mode. A manual one is
    // drained at the start of every frame, like the background queue; the
    // run loop must outlive it.
    std::unique_ptr<SerialQueue> makeSerialQueue(std::string label);
    const DataPaths& paths() const { return paths_; }
    const ContentLocator& content() const { return content_; }
    UserDefaults& defaults() { return *defaults_; }
    Random& random() { return random_; }
    const Viewport& viewport() const { return viewport_; }
    // Dates as the user reads them (the controller's labels and 3D texts).
    const DateFormatter& dateFormatter() const { return dateFormatter_; }

    // How the device is held; the front end sets it, the controller reads it.
    DeviceOrientation deviceOrientation() const { return deviceOrientation_; }
    void setDeviceOrientation(DeviceOrientation orientation) { deviceOrientation_ = orientation; }

    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    // Scene files by name, each loaded once and cloned for every use.
    SceneCache& scenes() { return *scenes_; }
    // The camera node under the scene's root; the session's pose lands here each frame.
    const std::shared_ptr<Node>& cameraNode() const { return scene_->pointOfView(); }
    // The AR session as the controller uses it.
    ARSession& session() { return *session_; }
    const ARSession& session() const { return *session_; }
    // The same session as a simulation: the room, the device's pose and
    // motion, the light, injected faults. For the front ends, the runner and
    // the renderer, which stand in for the world around the device.
    SimulatedARSession& simulation() { return *session_; }
    const SimulatedARSession& simulation() const { return *session_; }
    ChromeRoot& chrome() { return *chrome_; }
    const ChromeRoot& chrome() const { return *chrome_; }
    DeviceServices& services() { return services_; }
    const DeviceServices& services() const { return services_; }

    // The scene view's will-render callback: the last thing of every frame
    // before the main queue drains. One at a time; an empty function clears it.
    void setWillRenderCallback(std::function<void(double now)> callback) { willRender_ = std::move(callback); }

    // Reloads the settings store from disk, as a process start would.
    void reloadDefaults();

private:
    Platform() = default;
    void frame(double now);

    std::unique_ptr<Clock> clock_;
    ManualClock* manualClock_ = nullptr;
    std::unique_ptr<RunLoop> runLoop_;
    SerialQueue::Mode backgroundMode_ = SerialQueue::Mode::Manual;
    std::unique_ptr<SerialQueue> backgroundQueue_;
    DataPaths paths_;
    ContentLocator content_{{}};
    std::unique_ptr<UserDefaults> defaults_;
    Random random_;
    Viewport viewport_;
    DateFormatter dateFormatter_;
    DeviceOrientation deviceOrientation_ = DeviceOrientation::portrait;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneCache> scenes_;
    std::unique_ptr<SimulatedARSession> session_;
    std::unique_ptr<ChromeRoot> chrome_;
    DeviceServices services_;
    std::function<void(double)> willRender_;
};

}  // namespace vantiro
