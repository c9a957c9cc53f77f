// The room's key light (the sun, or daylight through a window) as a shadow
// map: the depth of the room's shadow casters seen from the light, drawn
// once per room (nothing in a simulated room moves) and sampled with
// hardware depth comparison when the key light's visibility is baked
// (RoomKeyLightBake).
#pragma once

#include "render/GlProgram.h"

#include "platform/ar/Room.h"

#include <optional>
#include <string>

namespace vantiro {

// The light's orthographic view of the whole room (every surface and
// decoration inside it), as clip space from room coordinates.
Matrix4 keyLightViewProjection(const Room& room);

class RoomShadowMap {
public:
    static constexpr int kSize = 1024;

    static std::optional<RoomShadowMap> create(std::string* error);

    // Draws the first `casterIndexCount` indices of `vertexArray` (positions
    // at attributePosition) into the map. Leaves the framebuffer and viewport
    // as it found them.
    void render(GLuint vertexArray, GLsizei casterIndexCount, const Matrix4& lightViewProjection);
    GLuint texture() const { return depth_.get(); }

private:
    RoomShadowMap() = default;

    GlProgramName program_;
    GLint lightViewProjection_ = -1;
    GlTexture depth_;
    GlFramebuffer framebuffer_;
};

}  // namespace vantiro
