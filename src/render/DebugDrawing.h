// Which developer overlays one frame draws, read from the view's debug
// options (the platform's SceneDebugOption values). The renderer's own
// flags, so the passes never test the platform's bit values themselves.
#pragma once

#include "platform/scene/SceneViewOptions.h"

#include <cstdint>

namespace vantiro {

struct DebugDrawing {
    bool featurePoints = false;
    bool worldOrigin = false;
    bool wireframe = false;
};

constexpr DebugDrawing debugDrawingFor(std::uint64_t debugOptions) {
    return {(debugOptions & showFeaturePoints) != 0, (debugOptions & showWorldOrigin) != 0, (debugOptions & showWireframe) != 0};
}

}  // namespace vantiro
