// The AR view's own settings around the platform's scene and session: what a
// renderer reads to decide how to draw (debug overlays, lighting, camera
// grain, the highlight technique), and the audio session the interface
// sounds play under. The platform keeps the scene and the session; these
// few switches belong to the view that shows them.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace vantiro {

struct ARSceneView {
    // Bit set of debug overlays (feature points, world origin, ...); 0 is none.
    unsigned debugOptions = 0;
    bool autoenablesDefaultLighting = false;
    bool automaticallyUpdatesLighting = true;
    bool rendersCameraGrain = true;
    // The highlight technique read from "data/NodeTechnique.json"; absent: nothing is highlighted.
    std::optional<nlohmann::json> technique;
};

struct AudioSessionState {
    std::string category = "soloAmbient";
    std::string mode = "default";
    bool active = false;
};

}  // namespace vantiro
