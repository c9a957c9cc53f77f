/*
 * Builds the JSON state dump by reading the live platform and the recording devices; nothing is
 * kept between calls. platformState fills one key per section, mostly through the small functions
 * above it, and fullState then lays the app's and the device's JSON over that result. A device
 * pointer may be null: in platformState its section keeps its key and shows an empty list, zeros
 * or null, so the set of keys doesn't depend on which devices are attached. Order matters in
 * fullState, because later writes replace earlier ones.
 */
#include "StateDump.h"

#include "JsonRounding.h"

#include "platform/foundation/ShortestFloat.h"
#include "platform/services/FolderPhotoLibrary.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingImageClassifier.h"
#include "platform/services/RecordingScreenRecorder.h"
#include "platform/services/RecordingSoundPlayer.h"
#include "platform/services/RecordingSystemSoundPlayer.h"

#include <array>
#include <fstream>
#include <map>
#include <system_error>

namespace vantiro {
namespace {

// A saved photo as {name, width, height}: the size from the PNG header
// (IHDR), so a dump never decodes whole pictures; 0 x 0 for a file that is
// no PNG.
nlohmann::json photoFileState(const std::filesystem::path& path) {
    // 24 bytes reach exactly to the end of the two sizes: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then width at offset 16 and height at offset 20.
    std::array<unsigned char, 24> header{};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    // The byte count also covers a file that can't be opened or is too short: the read then
    // delivers fewer than 24 bytes and both sizes are reported as 0.
    const bool png = file.gcount() == static_cast<std::streamsize>(header.size()) && header[1] == 'P' &&
                     header[2] == 'N' && header[3] == 'G';
    // PNG stores numbers with the highest byte first: 00 00 04 38 is 4 * 256 + 56 = 1080. Each
    // byte is widened to 32 unsigned bits before the shift, since a plain byte would be promoted
    // to signed int and one of 0x80 or more would run into the sign bit at << 24.
    const auto bigEndian = [&header](std::size_t at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    return {{"name", path.filename().string()}, {"width", png ? bigEndian(16) : 0}, {"height", png ? bigEndian(20) : 0}};
}

// A missing text becomes null, which keeps it apart from a text that is present but empty.
nlohmann::json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// The keys vary with the anchor: "name" appears when it isn't empty, and the three plane keys
// depend on the object's actual class, not on kind().
nlohmann::json anchorState(const ARAnchor& anchor) {
    nlohmann::json out = {{"identifier", anchor.identifier()}};
    switch (anchor.kind()) {
        case ARAnchorKind::generic: out["kind"] = "generic"; break;
        case ARAnchorKind::plane: out["kind"] = "plane"; break;
        case ARAnchorKind::face: out["kind"] = "face"; break;
    }
    if (!anchor.name().empty()) out["name"] = anchor.name();
    out["position"] = roundedVector(translationOf(anchor.transform()));
    if (const auto* plane = dynamic_cast<const ARPlaneAnchor*>(&anchor)) {
        out["alignment"] = plane->alignment() == ARPlaneAlignment::horizontal ? "horizontal" : "vertical";
        // The plane's centre is relative to its anchor, so it is carried through the anchor's
        // transform; w = 1 makes the translation count. An unrotated anchor at (1, 0, 2) with
        // centre (0.5, 0, 0) gives (1.5, 0, 2). The extent below is not transformed and stays
        // along the anchor's own x and z.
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

// Counts every visited node but lists just the named ones, with how many share each name: two
// nodes called "a" and one without a name give nodes 3 and names {"a": 2}.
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
    // Starts as an object so that an empty store reads {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : defaults.dictionaryRepresentation()) {
        // The stored values are variants, and the visitor puts each one in under its own JSON
        // type. The key is captured by an explicit initialiser because C++17 lambdas can't capture
        // a structured binding by name.
        std::visit(
            [&out, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // JSON has no date type, so a date is written as text and looks like a stored
                // string in the dump.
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

nlohmann::json audioState(const AudioEngine* engine) {
    nlohmann::json out = nlohmann::json::array();
    if (!engine) return out;
    for (const auto& sound : engine->playingNow()) {
        // shortestDecimal is used because JSON floats are held as doubles: a float 0.8f stored
        // directly would print as 0.800000011920929.
        out.push_back({{"name", sound.logicalName}, {"loop", sound.loop}, {"volume", shortestDecimal(sound.volume)}});
    }
    return out;
}

nlohmann::json recorderState(const RecordingScreenRecorder* recorder) {
    // Null means there is no recorder at all; a recorder that was never used still gives an
    // object, with its counts.
    if (!recorder) return nullptr;
    return {{"recording", recorder->isRecording()},
            {"starts", recorder->startCount()},
            {"stops", recorder->stopCount()},
            {"file", optionalText(recorder->file())}};
}

nlohmann::json webRequestsState(const RecordingWebView& webView) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& request : webView.requests()) {
        out.push_back({{"url", request.url}, {"timeout", request.timeoutSeconds}});
    }
    return out;
}

nlohmann::json classifierState(const RecordingImageClassifier* classifier) {
    if (!classifier) return nullptr;
    // "last" has three shapes: null before there is a result, a list after a successful pass
    // (empty if nothing was recognised), and an object with "error" after a failed one.
    nlohmann::json last = nullptr;
    if (const auto result = classifier->lastResult()) {
        if (const auto* observations = std::get_if<std::vector<Classification>>(&*result)) {
            last = nlohmann::json::array();
            for (const auto& observation : *observations) {
                last.push_back({{"identifier", observation.identifier},
                                {"confidence", shortestDecimal(observation.confidence)}});
            }
        } else {
            // std::get throws if the variant holds something else, so a further kind of result
            // would need its own branch before this one.
            last = {{"error", std::get<ClassificationError>(*result).message}};
        }
    }
    return {{"passes", classifier->passes()}, {"last", std::move(last)}};
}

nlohmann::json worldMapsState(const std::filesystem::path& documents) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [slot, name] : kWorldMapSlotFiles) {
        std::error_code error;
        const auto path = documents / name;
        const bool exists = std::filesystem::is_regular_file(path, error);
        // The size is asked for only when the file exists. If that call fails it returns the
        // largest possible number, which is why the entry below writes 0 whenever error is set.
        const auto bytes = exists ? std::filesystem::file_size(path, error) : 0;
        nlohmann::json entry = {{"exists", exists}, {"bytes", error ? 0 : bytes}, {"anchors", 0}, {"records", 0}};
        // A missing file is no error: it shows exists false and zeros. A file that is there but
        // doesn't load keeps its byte size and zero counts, and gains "error".
        if (exists) {
            const WorldMapResult map = ARWorldMap::load(path);
            if (map.ok()) {
                entry["anchors"] = map.map().anchors.size();
                entry["records"] = map.map().records.size();
            } else {
                entry["error"] = map.error().message;
            }
        }
        out[slot] = std::move(entry);
    }
    return out;
}

nlohmann::json timersState(const RunLoop& runLoop) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [target, count] : runLoop.scheduledTimersByTarget()) out[target.empty() ? "unnamed" : target] = count;
    return out;
}

nlohmann::json platformState(Platform& platform, const RecordingDevices& devices) {
    nlohmann::json out;
    // Run-loop time can carry floating-point noise, as 0.1 + 0.2 gives 0.30000000000000004;
    // rounding keeps that out of the dump.
    out["time"] = rounded(platform.runLoop().now(), 6);
    out["date"] = platform.clock().now().iso8601();
    out["alerts"] = alertsState(platform.chrome().alerts());
    // Both arms are wrapped as JSON because the conditional operator needs one common type.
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
    // Both lists are filled in the same loop, so entry i of "photos" and entry i of "photoFiles"
    // describe the same file.
    nlohmann::json photos = nlohmann::json::array();
    nlohmann::json photoFiles = nlohmann::json::array();
    if (devices.photos) {
        for (const auto& path : devices.photos->savedPhotos()) {
            photos.push_back(path.filename().string());
            photoFiles.push_back(photoFileState(path));
        }
    }
    out["photos"] = std::move(photos);
    out["photoFiles"] = std::move(photoFiles);
    out["audio"] = audioState(platform.services().audio.get());
    out["recorder"] = recorderState(devices.screenRecorder);
    out["classifier"] = classifierState(devices.classifier);
    out["worldMaps"] = worldMapsState(platform.paths().documents);
    out["timers"] = timersState(platform.runLoop());
    return out;
}

nlohmann::json fullState(Platform& platform, const RecordingDevices& devices, const nlohmann::json& appState,
                         const nlohmann::json& deviceState) {
    // The platform's half comes first and the app's keys go on top. A key that both have is
    // replaced as a whole, not merged.
    nlohmann::json out = platformState(platform, devices);
    nlohmann::json debugOptions = nullptr;
    // App state that is not an object, null for instance, adds nothing.
    if (appState.is_object()) {
        for (const auto& [key, value] : appState.items()) {
            if (key == "debugOptions") {
                debugOptions = value;
            } else {
                out[key] = value;
            }
        }
    }
    // Set after the loop, so it lands in whichever "session" is left by then, and reads null when
    // the app gave no debug options. An app that supplies its own "session" must make it an object
    // or null, since indexing other JSON types by key throws.
    out["session"]["debugOptions"] = std::move(debugOptions);
    // Also written late, so it wins over an app key of the same name.
    out["device"] = deviceState;
    // The page's side of the web view, beside the app's view of its frame.
    if (devices.webView && (out["elements"].is_null() || out["elements"].is_object())) {
        // Indexing by key turns null into an object but throws on a list or a string, hence the
        // checks at both levels. Just "loading" and "requests" are set, so whatever else the app
        // reported for the web view stays.
        auto& webView = out["elements"]["webView"];
        if (webView.is_null() || webView.is_object()) {
            webView["loading"] = devices.webView->isLoading();
            webView["requests"] = webRequestsState(*devices.webView);
        }
    }
    return out;
}

}  // namespace vantiro
