// The AR view's own settings around the platform's scene and session: what a
// renderer reads to decide how to draw (debug overlays, lighting, camera
// grain, the highlight technique), and the audio session the interface
// sounds play under. The platform keeps the scene and the session; these
// few switches belong to the view that shows them.
#pragma once

#include "platform/scene/SceneViewOptions.h"

#include <string>

namespace vantiro {

using ARSceneView = SceneViewOptions;

struct AudioSessionState {
    std::string category = "soloAmbient";
    std::string mode = "default";
    bool active = false;
};

}  // namespace vantiro
