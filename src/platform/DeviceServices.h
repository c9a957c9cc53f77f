// The device services one run of the system uses, as one bundle: the desktop
// set for people, the recording set for tests. Each member is behind its
// interface, so the controller never knows which set it has.
#pragma once

#include "platform/foundation/ContentLocator.h"
#include "platform/foundation/DataPaths.h"
#include "platform/services/ARViewSnapshotter.h"
#include "platform/services/AudioEngine.h"
#include "platform/services/BatteryMonitor.h"
#include "platform/services/DesktopAudioEngine.h"
#include "platform/services/Haptics.h"
#include "platform/services/IdleTimer.h"
#include "platform/services/ImageClassifier.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/OutputVolume.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/ScreenRecorder.h"
#include "platform/services/SoundPlayer.h"
#include "platform/services/StoreReview.h"
#include "platform/services/SystemSounds.h"
#include "platform/services/TorchDevice.h"
#include "platform/services/WebView.h"

#include <memory>

namespace vantiro {

struct DeviceServices {
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<SoundPlayer> sounds;              // interface sounds, on `audio`
    std::unique_ptr<SystemSoundPlayer> systemSounds;  // the shutter, on `audio`
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<TorchDevice> torch;
    std::unique_ptr<BatteryMonitor> battery;
    std::unique_ptr<OutputVolume> outputVolume;  // the volume buttons
    std::unique_ptr<IdleTimer> idleTimer;
    std::unique_ptr<StoreReview> storeReview;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<PhotoLibrary> photos;
    std::unique_ptr<WebView> webView;
    std::unique_ptr<ScreenRecorder> screenRecorder;
    std::unique_ptr<ImageClassifier> classifier;
    // The front end replaces the desktop set's blank one with its renderer.
    std::unique_ptr<ARViewSnapshotter> arViewSnapshotter;

    // Per frame: sounds that finished, notifications that came due, haptic
    // cues, the recorder's answers, web loads that completed.
    void update(double now);
};

// Real sound (or silence where the machine has no output), photos in the
// pictures folder, the machine's battery, a blank AR view snapshot until the
// front end installs its renderer, the build's PlantID model as the
// classifier (none when it is missing: plant identification says "Error").
// The web view is WebKit's where the build has it (the double otherwise).
// The screen recorder is its recording double (it answers without
// recording): encoding needs the rendered frames, so the desktop window puts
// in the real one.
DeviceServices makeDesktopServices(const DataPaths& paths, const ContentLocator& content,
                                   AudioOutputChoice audioOutput = AudioOutputChoice::automatic);

// Every service a recording double: nothing leaves the process.
DeviceServices makeRecordingServices();

}  // namespace vantiro
