// The platform's half of the state `dump` prints: time, alerts, what the
// device services recorded, the scene, the settings store, the camera and
// the AR session. The app adds its own half (HostedApp::state).
#pragma once

#include "HeadlessSystem.h"

#include <nlohmann/json.hpp>

namespace vantiro {

nlohmann::json platformState(Platform& platform, const RecordingDevices& devices);

// Pieces, for the tests and for anything else that wants one part alone.
nlohmann::json alertsState(const AlertPresenter& alerts);
nlohmann::json sceneState(const Scene& scene);
nlohmann::json defaultsState(const UserDefaults& defaults);
nlohmann::json sessionState(const SimulatedARSession& session);

// The whole dump: the two halves joined, the app's debug options filed
// under session.
nlohmann::json fullState(Platform& platform, const RecordingDevices& devices, const nlohmann::json& appState,
                         const nlohmann::json& deviceState);

}  // namespace vantiro
