#include "HeadlessSystem.h"

#include "platform/services/DesktopSoundPlayer.h"
#include "platform/services/FolderPhotoLibrary.h"
#include "platform/services/RecordingAudioEngine.h"
#include "platform/services/RecordingBatteryMonitor.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/PlantClassifier.h"
#include "platform/services/RecordingImageClassifier.h"
#include "platform/services/RecordingScreenRecorder.h"
#include "platform/services/RecordingSoundPlayer.h"
#include "platform/services/RecordingSystemSoundPlayer.h"
#include "platform/services/RecordingTorch.h"

#include <chrono>
#include <cmath>

namespace vantiro {
namespace {

std::chrono::system_clock::time_point toTimePoint(Date date) {
    const auto micros = static_cast<std::int64_t>(std::llround(date.secondsSince1970() * 1e6));
    return std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
}

// The recording doubles, except the photo library, which writes real files
// into the data folder's pictures so a script's photos can be looked at, the
// audio engine, which decodes the real content files (so node audio and
// music play for as long as their files last) into a silent output, and the
// screen recorder when the options make one (the window's writes MP4 files).
DeviceServices makeRunnerServices(const DataPaths& paths, const ContentLocator& content, const SystemOptions& options,
                                  RecordingDevices& devices, const std::shared_ptr<const Clock*>& clockSlot) {
    DeviceServices services = makeRecordingServices();
    const bool deviceAudio = options.deviceAudio;
    if (options.makeScreenRecorder) services.screenRecorder = options.makeScreenRecorder(paths);
    if (deviceAudio) {
        DeviceServices desktop = makeDesktopServices(paths, content);
        // The players hold the engine they were made with: all three move together.
        services.systemSounds = std::move(desktop.systemSounds);
        services.sounds = std::move(desktop.sounds);
        services.audio = std::move(desktop.audio);
        // A person at the window sees real pages (WebKit, where the build has it).
        services.webView = std::move(desktop.webView);
    } else {
        services.audio = std::make_unique<DesktopAudioEngine>(content, AudioOutputChoice::silent);
        // Interface sounds are recorded by name and sound on the engine too.
        services.sounds = std::make_unique<RecordingSoundPlayer>(std::make_unique<DesktopSoundPlayer>(*services.audio));
    }
    devices.screenRecorder = dynamic_cast<RecordingScreenRecorder*>(services.screenRecorder.get());
    devices.webView = dynamic_cast<RecordingWebView*>(services.webView.get());
    devices.classifier = dynamic_cast<RecordingImageClassifier*>(services.classifier.get());
    // The build's PlantID model answers; the double counts its passes for the dump.
    if (auto model = loadPlantClassifier(content); model && devices.classifier) {
        devices.classifier->answerWith(std::move(model));
    }
    devices.sounds = dynamic_cast<RecordingSoundPlayer*>(services.sounds.get());
    devices.systemSounds = dynamic_cast<RecordingSystemSoundPlayer*>(services.systemSounds.get());
    devices.haptics = dynamic_cast<RecordingHaptics*>(services.haptics.get());
    devices.storeReview = dynamic_cast<RecordingStoreReview*>(services.storeReview.get());
    devices.torch = dynamic_cast<RecordingTorch*>(services.torch.get());
    devices.battery = dynamic_cast<RecordingBatteryMonitor*>(services.battery.get());
    auto photos = std::make_unique<FolderPhotoLibrary>(paths.pictures, [clockSlot] {
        const Clock* clock = *clockSlot;
        return clock ? toTimePoint(clock->now()) : toTimePoint(ManualClock::defaultStart);
    });
    devices.photos = photos.get();
    services.photos = std::move(photos);
    return services;
}

}  // namespace

HeadlessSystem::HeadlessSystem(SystemOptions options, AppFactory makeApp, Prepare prepare)
    : options_(std::move(options)), makeApp_(std::move(makeApp)), prepare_(std::move(prepare)) {}

HeadlessSystem::~HeadlessSystem() { shutDown(); }

std::variant<std::unique_ptr<HeadlessSystem>, std::string> HeadlessSystem::start(SystemOptions options,
                                                                                  AppFactory makeApp,
                                                                                  Prepare prepare) {
    std::unique_ptr<HeadlessSystem> system(new HeadlessSystem(std::move(options), std::move(makeApp), std::move(prepare)));
    if (auto error = system->boot(std::nullopt)) return *error;
    return system;
}

std::optional<std::string> HeadlessSystem::boot(std::optional<Date> wallDate) {
    PlatformOptions options;
    options.dataDirectory = options_.dataDirectory;
    options.roomName = options_.roomName;
    options.seed = options_.seed;
    options.manualClock = true;
    options.backgroundMode = SerialQueue::Mode::Manual;
    options.content = options_.content;
    options.dateConvention = options_.dateConvention;

    RecordingDevices devices;
    auto clockSlot = clockSlot_;
    auto created = Platform::create(std::move(options), [this, &devices, clockSlot](const DataPaths& paths,
                                                                                    const ContentLocator& content) {
        return makeRunnerServices(paths, content, options_, devices, clockSlot);
    });
    if (auto* error = std::get_if<std::string>(&created)) return *error;
    platform_ = std::move(std::get<std::unique_ptr<Platform>>(created));
    devices_ = devices;
    *clockSlot_ = &platform_->clock();
    if (wallDate && platform_->manualClock()) platform_->manualClock()->setDate(*wallDate);

    if (prepare_) prepare_(*platform_, devices_);
    if (makeApp_) app_ = makeApp_(*platform_);
    if (!app_) {
        shutDown();
        return std::string("the app could not be started");
    }
    return std::nullopt;
}

void HeadlessSystem::shutDown() {
    // The app holds references into the platform: it goes first.
    app_.reset();
    *clockSlot_ = nullptr;
    platform_.reset();
    devices_ = {};
}

std::optional<std::string> HeadlessSystem::restart() {
    const Date wallDate = platform_->clock().now();
    shutDown();
    return boot(wallDate);
}

}  // namespace vantiro
