#include "render/SceneLighting.h"

#include <algorithm>

namespace vantiro {

SceneLights sceneLights(bool defaultLighting, bool estimatedLighting, float lightLevel, const Matrix4& camera) {
    SceneLights lights;
    // Without any light switched on lit materials would be black; a faint
    // ambient keeps their shape readable.
    lights.ambient = Vector3(0.08f);
    if (defaultLighting) {
        // From the viewer, a little above: faces turned to the camera are lit.
        const Vector3 back = glm::normalize(Vector3(camera[2]));
        const Vector3 up = glm::normalize(Vector3(camera[1]));
        lights.directional[static_cast<std::size_t>(lights.directionalCount++)] = {glm::normalize(back + 0.3f * up), Vector3(0.85f)};
        lights.ambient += Vector3(0.12f);
    }
    if (estimatedLighting) {
        const float level = std::clamp(lightLevel, 0.0f, 1.0f);
        lights.ambient += Vector3(1.0f, 0.97f, 0.92f) * (0.45f * level);
        lights.directional[static_cast<std::size_t>(lights.directionalCount++)] = {glm::normalize(Vector3(0.3f, 1.0f, 0.45f)),
                                                                                   Vector3(1.0f, 0.98f, 0.94f) * (0.7f * level)};
    }
    return lights;
}

}  // namespace vantiro
