// How the AR view shows the scene: debug overlays, lighting, camera grain
// and the highlight technique. The controller sets them on its scene view,
// the app hands them on, the renderer draws by them: one struct for all.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace vantiro {

// Debug overlays of the developer view, as bits of `debugOptions`. The
// values are the device's own, so a value the controller stores or a script
// expects means the same overlay everywhere.
enum SceneDebugOption : std::uint64_t {
    showWireframe = 1ull << 5,  // 0x20: the scene's triangle edges
    showFeaturePoints = 1ull << 30,
    showWorldOrigin = 1ull << 32,
};

struct SceneViewOptions {
    std::uint64_t debugOptions = 0;  // SceneDebugOption bits; 0 is none
    bool autoenablesDefaultLighting = false;
    bool automaticallyUpdatesLighting = true;
    bool rendersCameraGrain = true;
    // How nodes with category bit mask 2 are highlighted (the contents of
    // "data/NodeTechnique.json"); absent: nothing is.
    std::optional<nlohmann::json> technique;
};

}  // namespace vantiro
