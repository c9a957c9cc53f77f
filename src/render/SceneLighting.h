// The lights the scene is shaded with. The scene graph holds no lights of
// its own, so they come from the view's switches: the default light (a
// headlight from the camera) and an estimate from the room's light level
// (ambient plus a light from above).
#pragma once

#include "platform/foundation/Math.h"

#include <array>

namespace vantiro {

struct DirectionalLight {
    Vector3 towardsLight{0.0f, 1.0f, 0.0f};  // world space, unit
    Vector3 color{0.0f};                     // linear, intensity folded in
};

struct SceneLights {
    Vector3 ambient{0.0f};
    std::array<DirectionalLight, 2> directional{};
    int directionalCount = 0;
};

// `camera` is the camera's world transform; `lightLevel` 0 dark .. 1 bright.
SceneLights sceneLights(bool defaultLighting, bool estimatedLighting, float lightLevel, const Matrix4& camera);

}  // namespace vantiro
