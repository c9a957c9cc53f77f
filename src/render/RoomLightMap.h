// The room's light map: the key light's visibility over every face it
// reaches (floors, walls, table tops, boxes; RoomMesh lays them out), baked
// once per room from the shadow map. Nothing in a simulated room moves, so
// the surface atlas's bake (and a pattern drawn per pixel) reads one texel
// of it instead of comparing against the shadow map for every pixel of
// every frame.
#pragma once

#include "render/GlProgram.h"
#include "render/RoomMesh.h"

#include "platform/foundation/Math.h"

#include <optional>
#include <string>

namespace vantiro {

class RoomLightMap {
public:
    static std::optional<RoomLightMap> create(std::string* error);

    // Sizes the map to `layout` and draws its faces; texels no face covers
    // are lit. `roomToShadow` takes room coordinates to the shadow map's
    // texture coordinates and depth. Leaves the framebuffer and viewport as
    // it found them.
    void bake(const RoomLightMapLayout& layout, GLuint shadowMap, const Matrix4& roomToShadow);
    GLuint texture() const { return texture_.get(); }

private:
    RoomLightMap() = default;

    GlProgramName program_;
    GLint shadowMatrix_ = -1, shadowMap_ = -1, mapSize_ = -1;
    GlTexture texture_;
    GlFramebuffer framebuffer_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
};

}  // namespace vantiro
