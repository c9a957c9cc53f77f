// How the AR view shows the scene: debug overlays, lighting, camera grain
// and the highlight technique. The controller sets them on its scene view,
// the app hands them on, the renderer draws by them: one struct for all.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>

namespace vantiro {

// Debug overlays of the developer view, as bits of `debugOptions`.
enum SceneDebugOption : unsigned {
    showFeaturePoints = 1u << 0,
    showWorldOrigin = 1u << 1,
    showWireframe = 1u << 2,
};

struct SceneViewOptions {
    unsigned debugOptions = 0;  // SceneDebugOption bits; 0 is none
    bool autoenablesDefaultLighting = false;
    bool automaticallyUpdatesLighting = true;
    bool rendersCameraGrain = true;
    // How nodes with category bit mask 2 are highlighted (the contents of
    // "data/NodeTechnique.json"); absent: nothing is.
    std::optional<nlohmann::json> technique;
};

}  // namespace vantiro
