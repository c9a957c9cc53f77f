// One run of the whole system without a window: the platform in virtual
// time with recording device services (real photo files), and the app on
// top of it. `restart` is what quitting and reopening the app gives: both are
// torn down and made again on the same data folder, while the wall date
// carries on and the device stays where the person holds it.
#pragma once

#include "HostedApp.h"

#include "platform/Platform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace vantiro {

class FolderPhotoLibrary;
class RecordingBatteryMonitor;
class RecordingHaptics;
class RecordingImageClassifier;
class RecordingScreenRecorder;
class RecordingWebView;
class RecordingSoundPlayer;
class RecordingStoreReview;
class RecordingSystemSoundPlayer;
class RecordingTorch;

// The services of the current platform under their concrete types, so the
// runner can read what they recorded and set the device's facts.
struct RecordingDevices {
    RecordingSoundPlayer* sounds = nullptr;
    RecordingSystemSoundPlayer* systemSounds = nullptr;
    RecordingHaptics* haptics = nullptr;
    RecordingStoreReview* storeReview = nullptr;
    RecordingTorch* torch = nullptr;
    RecordingBatteryMonitor* battery = nullptr;
    FolderPhotoLibrary* photos = nullptr;
    RecordingScreenRecorder* screenRecorder = nullptr;
    RecordingWebView* webView = nullptr;
    RecordingImageClassifier* classifier = nullptr;
};

struct SystemOptions {
    // Everything the system writes goes here; none: the user's XDG folders.
    std::optional<std::filesystem::path> dataDirectory;
    std::string roomName = "living-room";
    std::uint32_t seed = Random::defaultSeed;
    ContentLocator content = ContentLocator::fromEnvironment();
    // Sounds play on the machine's audio output (the desktop window) instead
    // of a silent one (the runner: files decode and end on time, the dump
    // lists what plays).
    bool deviceAudio = false;
    // Fixed English dates (the runner) or the user's locale (the window).
    DateConvention dateConvention = DateConvention::english;
    // The screen recorder of each platform made (the window's encodes MP4
    // files into the videos folder); none: the recording double, which the
    // dump reads.
    std::function<std::unique_ptr<ScreenRecorder>(const DataPaths&)> makeScreenRecorder;
};

class HeadlessSystem {
public:
    // Runs on a new platform before the app is made (device facts, say).
    using Prepare = std::function<void(Platform&, RecordingDevices&)>;

    // A message when the platform cannot be made (bad room, unusable folder).
    static std::variant<std::unique_ptr<HeadlessSystem>, std::string> start(SystemOptions options, AppFactory makeApp,
                                                                            Prepare prepare = {});
    ~HeadlessSystem();
    HeadlessSystem(const HeadlessSystem&) = delete;
    HeadlessSystem& operator=(const HeadlessSystem&) = delete;

    // nullopt on success; on failure the system is gone (no app, no platform).
    std::optional<std::string> restart();

    Platform& platform() { return *platform_; }
    HostedApp& app() { return *app_; }
    HostedApp* runningApp() { return app_.get(); }  // null while a restart makes it again
    RecordingDevices& devices() { return devices_; }
    const SystemOptions& options() const { return options_; }

private:
    HeadlessSystem(SystemOptions options, AppFactory makeApp, Prepare prepare);
    std::optional<std::string> boot(std::optional<Date> wallDate);
    void shutDown();

    SystemOptions options_;
    AppFactory makeApp_;
    Prepare prepare_;
    RecordingDevices devices_;
    // The photo library's calendar comes from the platform's clock, which
    // exists only once the services are made: it reads through this slot.
    std::shared_ptr<const Clock*> clockSlot_ = std::make_shared<const Clock*>(nullptr);
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<HostedApp> app_;
};

}  // namespace vantiro
