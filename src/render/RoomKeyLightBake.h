// The key light's visibility at every vertex of the room's props (0 in a
// shadow .. 1 lit), baked once per room from its shadow map. Nothing in a
// simulated room moves, so the camera pass multiplies this in per pixel
// instead of comparing against the shadow map for every pixel of every
// frame. The axis-aligned faces take theirs from the light map
// (RoomLightMap): their vertices get 1 here.
#pragma once

#include "render/GlProgram.h"

#include "platform/foundation/Math.h"

#include <optional>
#include <string>

namespace vantiro {

class RoomKeyLightBake {
public:
    static std::optional<RoomKeyLightBake> create(std::string* error);

    // Writes one float per vertex for the first `vertexCount` vertices of
    // `vertexArray` (positions and normals at their attributes) into
    // `output`, which it sizes. `roomToShadow` takes room coordinates to the
    // shadow map's texture coordinates and depth; `footprint` is the width
    // (metres) of the square around each vertex whose lit share it gives.
    // `vertexArray` must not read `output` while this runs.
    void bake(GLuint vertexArray, GLsizei vertexCount, GLuint shadowMap, const Matrix4& roomToShadow, float footprint,
              GLuint output) const;

private:
    RoomKeyLightBake() = default;

    GlProgramName program_;
    GLint shadowMatrix_ = -1, shadowMap_ = -1, footprint_ = -1;
};

}  // namespace vantiro
