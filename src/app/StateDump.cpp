#include "StateDump.h"

#include "JsonRounding.h"

#include "platform/services/FolderPhotoLibrary.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingSoundPlayer.h"
#include "platform/services/RecordingSystemSoundPlayer.h"

#include <map>

namespace vantiro {
namespace {

nlohmann::json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

nlohmann::json anchorState(const ARAnchor& anchor) {
    nlohmann::json out = {{"identifier", anchor.identifier()}};
    switch (anchor.kind()) {
        case ARAnchorKind::generic: out["kind"] = "generic"; break;
        case ARAnchorKind::plane: out["kind"] = "plane"; break;
        case ARAnchorKind::face: out["kind"] = "face"; break;
    }
    out["position"] = roundedVector(translationOf(anchor.transform()));
    if (const auto* plane = dynamic_cast<const ARPlaneAnchor*>(&anchor)) {
        out["alignment"] = plane->alignment() == ARPlaneAlignment::horizontal ? "horizontal" : "vertical";
        out["center"] = roundedVector(Vector3(anchor.transform() * Vector4(plane->center(), 1.0f)));
        out["extent"] = nlohmann::json::array({rounded(plane->extent().x), rounded(plane->extent().z)});
    }
    return out;
}

}  // namespace

nlohmann::json alertsState(const AlertPresenter& alerts) {
    // A list, so a dump reads the same whether or not an alert is up.
    nlohmann::json out = nlohmann::json::array();
    if (const auto& alert = alerts.presented()) {
        nlohmann::json actions = nlohmann::json::array();
        for (const auto& action : alert->actions()) actions.push_back(action.title);
        out.push_back({{"title", optionalText(alert->title())},
                       {"message", optionalText(alert->message())},
                       {"actions", std::move(actions)}});
    }
    return out;
}

nlohmann::json sceneState(const Scene& scene) {
    std::size_t nodes = 0;
    std::map<std::string, int> names;
    scene.rootNode()->enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) {
        ++nodes;
        if (!node->name().empty()) ++names[node->name()];
    });
    return {{"nodes", nodes}, {"names", names}};
}

nlohmann::json defaultsState(const UserDefaults& defaults) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : defaults.dictionaryRepresentation()) {
        std::visit(
            [&out, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Date>) {
                    out[key] = v.iso8601();
                } else {
                    out[key] = v;
                }
            },
            value);
    }
    return out;
}

nlohmann::json sessionState(const SimulatedARSession& session) {
    nlohmann::json anchors = nlohmann::json::array();
    for (const auto& anchor : session.anchors()) anchors.push_back(anchorState(*anchor));
    return {{"configuration", toString(session.configurationKind())},
            {"runs", session.runCount()},
            {"trackingState", toString(session.trackingState())},
            {"anchors", std::move(anchors)}};
}

nlohmann::json platformState(Platform& platform, const RecordingDevices& devices) {
    nlohmann::json out;
    out["time"] = rounded(platform.runLoop().now(), 6);
    out["date"] = platform.clock().now().iso8601();
    out["alerts"] = alertsState(platform.chrome().alerts());
    out["sounds"] = devices.sounds ? nlohmann::json(devices.sounds->playedNames()) : nlohmann::json::array();
    out["systemSounds"] =
        devices.systemSounds ? nlohmann::json(devices.systemSounds->played()) : nlohmann::json::array();
    out["haptics"] = {{"selection", devices.haptics ? devices.haptics->selectionCount() : 0},
                      {"impact", devices.haptics ? devices.haptics->impactCount() : 0}};
    out["reviewRequests"] = devices.storeReview ? devices.storeReview->requestCount() : 0;
    out["scene"] = sceneState(platform.scene());
    out["defaults"] = defaultsState(platform.defaults());
    const Matrix4 camera = platform.scene().cameraTransform();
    out["camera"] = {{"position", roundedVector(translationOf(camera))}, {"forward", roundedVector(forwardOf(camera))}};
    out["session"] = sessionState(platform.simulation());
    nlohmann::json photos = nlohmann::json::array();
    if (devices.photos) {
        for (const auto& path : devices.photos->savedPhotos()) photos.push_back(path.filename().string());
    }
    out["photos"] = std::move(photos);
    return out;
}

nlohmann::json fullState(Platform& platform, const RecordingDevices& devices, const nlohmann::json& appState,
                         const nlohmann::json& deviceState) {
    nlohmann::json out = platformState(platform, devices);
    nlohmann::json debugOptions = nullptr;
    if (appState.is_object()) {
        for (const auto& [key, value] : appState.items()) {
            if (key == "debugOptions") {
                debugOptions = value;
            } else {
                out[key] = value;
            }
        }
    }
    out["session"]["debugOptions"] = std::move(debugOptions);
    out["device"] = deviceState;
    return out;
}

}  // namespace vantiro
