// The platform's half of the state `dump` prints: time, alerts, what the
// device services recorded (sounds, what the audio engine plays now, the
// screen recorder, the web view's loads, the classifier), the scene, the
// settings store, the camera, the AR session, the world-map files and the
// live timers. The app adds its own half (HostedApp::state).
#pragma once

#include "HeadlessSystem.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace vantiro {

nlohmann::json platformState(Platform& platform, const RecordingDevices& devices);

// Pieces, for the tests and for anything else that wants one part alone.
nlohmann::json alertsState(const AlertPresenter& alerts);
nlohmann::json sceneState(const Scene& scene);
nlohmann::json defaultsState(const UserDefaults& defaults);
nlohmann::json sessionState(const SimulatedARSession& session);
nlohmann::json audioState(const AudioEngine* engine);
nlohmann::json recorderState(const RecordingScreenRecorder* recorder);
nlohmann::json webRequestsState(const RecordingWebView& webView);
nlohmann::json classifierState(const RecordingImageClassifier* classifier);
nlohmann::json timersState(const RunLoop& runLoop);

// The save slots' world-map files in the documents folder, by slot letter
// (a script's pointer cannot hold the space of "Slot A"):
// {"A": {exists, bytes, anchors, records}, ...}; a file that does not read
// as a map shows its reason under "error".
inline constexpr std::pair<const char*, const char*> kWorldMapSlotFiles[] = {
    {"A", "worldMapURLA"}, {"B", "worldMapURLB"}, {"C", "worldMapURLC"}};
nlohmann::json worldMapsState(const std::filesystem::path& documents);

// The whole dump: the two halves joined, the app's debug options filed
// under session.
nlohmann::json fullState(Platform& platform, const RecordingDevices& devices, const nlohmann::json& appState,
                         const nlohmann::json& deviceState);

}  // namespace vantiro
