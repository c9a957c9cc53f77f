#include "Platform.h"

#include "SceneAudioBridge.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/services/FolderPhotoLibrary.h"

namespace vantiro {

std::variant<std::unique_ptr<Platform>, std::string> Platform::create(
    PlatformOptions options, std::function<DeviceServices(const DataPaths&, const ContentLocator&)> makeServices) {
    std::unique_ptr<Platform> platform(new Platform());
    Platform& p = *platform;

    p.content_ = std::move(options.content);
    p.paths_ = options.dataDirectory ? DataPaths::underRoot(*options.dataDirectory)
                                     : DataPaths::fromEnvironment(DataPaths::processEnvironment());
    std::string error;
    if (!p.paths_.ensureExists(&error)) return "cannot prepare the data folders: " + error;

    auto room = roomNamed(p.content_, options.roomName, &error);
    if (!room) return "cannot load the room \"" + options.roomName + "\": " + error;

    if (options.manualClock) {
        auto manual = std::make_unique<ManualClock>();
        p.manualClock_ = manual.get();
        p.clock_ = std::move(manual);
    } else {
        p.clock_ = std::make_unique<SystemClock>();
    }
    p.runLoop_ = std::make_unique<RunLoop>(*p.clock_);
    p.backgroundMode_ = options.backgroundMode;
    p.backgroundQueue_ = p.makeSerialQueue("vantiro.background");
    p.defaults_ = std::make_unique<UserDefaults>(p.paths_.config / "defaults.json", *p.clock_);
    p.random_ = Random(options.seed);
    p.dateFormatter_ = DateFormatter(options.dateConvention);

    p.scene_ = std::make_unique<Scene>();
    p.scenes_ = std::make_unique<SceneCache>(p.content_);
    auto camera = Node::make();
    p.scene_->rootNode()->addChildNode(camera);
    p.scene_->setPointOfView(camera);
    p.session_ = std::make_unique<SimulatedARSession>(std::move(*room), p.viewport_);
    p.chrome_ = std::make_unique<ChromeRoot>();

    p.services_ = makeServices(p.paths_, p.content_);
    // Photos are compressed and written off the main thread.
    if (auto* folder = dynamic_cast<FolderPhotoLibrary*>(p.services_.photos.get())) {
        folder->encodeInBackground(*p.backgroundQueue_, *p.runLoop_);
    }
    if (p.services_.audio) p.scene_->setAudioOutput(std::make_shared<SceneAudioBridge>(*p.services_.audio));

    Platform* self = platform.get();
    p.runLoop_->addFrameObserver([self](double now) { self->frame(now); });
    return platform;
}

std::unique_ptr<SerialQueue> Platform::makeSerialQueue(std::string label) {
    auto queue = std::make_unique<SerialQueue>(std::move(label), backgroundMode_);
    runLoop_->drainEveryFrame(*queue);
    return queue;
}

Platform::~Platform() {
    // Scene audio talks to the engine: let go of it before the services go.
    if (scene_) scene_->setAudioOutput(nullptr);
}

void Platform::frame(double now) {
    session_->update(now);
    // The session's world frame can move under the device (a reset run, a
    // relocalised map), so the camera is placed from both each frame.
    Matrix4 view = glm::inverse(session_->worldOrigin()) * session_->devicePose();
    // The front camera looks out of the screen: under face tracking the
    // view turns round, so the face (and what is put on it) is in sight.
    if (session_->configurationKind() == ARConfigurationKind::faceTracking) {
        view = view * glm::rotate(Matrix4(1.0f), glm::pi<float>(), Vector3(0, 1, 0));
    }
    scene_->pointOfView()->setWorldTransform(view);
    scene_->update(now);
    chrome_->update(now);
    services_.update(now);
    if (willRender_) willRender_(now);
}

void Platform::reloadDefaults() {
    defaults_ = std::make_unique<UserDefaults>(paths_.config / "defaults.json", *clock_);
}

}  // namespace vantiro
