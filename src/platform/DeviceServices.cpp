/*
 * Builds the service bundle in its two forms and advances the parts of it that need the time. A
 * factory fills the struct with concrete classes and returns it by value; Platform::create stores
 * the result, and Platform::frame then calls update with that frame's time. From there on the
 * bundle is reached through its interfaces, except where a caller casts to a concrete class for
 * something extra.
 */
#include "DeviceServices.h"

#include "platform/services/BlankARViewSnapshotter.h"
#include "platform/services/DesktopBatteryMonitor.h"
#include "platform/services/DesktopHaptics.h"
#include "platform/services/DesktopLocalNotifications.h"
#include "platform/services/DesktopSoundPlayer.h"
#include "platform/services/DesktopSystemSoundPlayer.h"
#include "platform/services/DesktopWebView.h"
#include "platform/services/FolderPhotoLibrary.h"
#include "platform/services/RecordingARViewSnapshotter.h"
#include "platform/services/RecordingAudioEngine.h"
#include "platform/services/RecordingBatteryMonitor.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/PlantClassifier.h"
#include "platform/services/RecordingImageClassifier.h"
#include "platform/services/RecordingLocalNotifications.h"
#include "platform/services/RecordingPhotoLibrary.h"
#include "platform/services/RecordingScreenRecorder.h"
#include "platform/services/RecordingSoundPlayer.h"
#include "platform/services/RecordingSystemSoundPlayer.h"
#include "platform/services/RecordingTorch.h"
#include "platform/services/SimulatedTorch.h"

namespace vantiro {

// Null members are skipped, so a partly filled bundle can be updated too. Audio, recorder and web
// view are called through their interfaces, whichever set they come from.
void DeviceServices::update(double now) {
    if (audio) audio->update(now);
    if (screenRecorder) screenRecorder->update(now);
    if (webView) webView->update(now);
    // Only the desktop class gets this call. The cast gives null for a class not derived from it,
    // and also for an empty member, so one test covers both cases.
    if (auto* desktopHaptics = dynamic_cast<DesktopHaptics*>(haptics.get())) desktopHaptics->update(now);
    if (auto* desktopNotifications = dynamic_cast<DesktopLocalNotifications*>(notifications.get())) {
        desktopNotifications->update(now);
    }
}

DeviceServices makeDesktopServices(const DataPaths& paths, const ContentLocator& content,
                                   AudioOutputChoice audioOutput) {
    DeviceServices services;
    // The engine must be created before the two sound players below, which are handed a reference
    // to it. Returning the bundle moves the pointers, not the objects they own, so the engine
    // keeps its address.
    services.audio = std::make_unique<DesktopAudioEngine>(content, audioOutput);
    services.sounds = std::make_unique<DesktopSoundPlayer>(*services.audio);
    services.systemSounds = std::make_unique<DesktopSystemSoundPlayer>(*services.audio);
    services.haptics = std::make_unique<DesktopHaptics>();
    services.torch = std::make_unique<SimulatedTorch>();
    services.battery = std::make_unique<DesktopBatteryMonitor>();
    services.outputVolume = std::make_unique<SimulatedOutputVolume>();
    services.idleTimer = std::make_unique<DesktopIdleTimer>();
    services.storeReview = std::make_unique<DesktopStoreReview>();
    services.notifications = std::make_unique<DesktopLocalNotifications>();
    // Platform::create looks for this concrete type to move photo encoding to the background
    // queue; a library not derived from it would miss that step.
    services.photos = std::make_unique<FolderPhotoLibrary>(paths.pictures);
    services.webView = makeDesktopWebView(content);
    services.screenRecorder = std::make_unique<RecordingScreenRecorder>();
    services.classifier = loadPlantClassifier(content);
    services.arViewSnapshotter = std::make_unique<BlankARViewSnapshotter>();
    return services;
}

DeviceServices makeRecordingServices() {
    DeviceServices services;
    // These doubles take nothing from each other, so the order here is free, unlike in the desktop
    // set.
    services.audio = std::make_unique<RecordingAudioEngine>();
    services.sounds = std::make_unique<RecordingSoundPlayer>();
    services.systemSounds = std::make_unique<RecordingSystemSoundPlayer>();
    services.haptics = std::make_unique<RecordingHaptics>();
    services.torch = std::make_unique<RecordingTorch>();
    services.battery = std::make_unique<RecordingBatteryMonitor>();
    // The same class as in the desktop set, so volume behaves alike in both.
    services.outputVolume = std::make_unique<SimulatedOutputVolume>();
    services.idleTimer = std::make_unique<RecordingIdleTimer>();
    services.storeReview = std::make_unique<RecordingStoreReview>();
    services.notifications = std::make_unique<RecordingLocalNotifications>();
    services.photos = std::make_unique<RecordingPhotoLibrary>();
    services.webView = std::make_unique<RecordingWebView>();
    services.screenRecorder = std::make_unique<RecordingScreenRecorder>();
    services.classifier = std::make_unique<RecordingImageClassifier>();
    services.arViewSnapshotter = std::make_unique<RecordingARViewSnapshotter>();
    return services;
}

}  // namespace vantiro
