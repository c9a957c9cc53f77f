// The room's surface atlas: every face's procedural pattern and the light
// map's key-light visibility, baked once per room (RoomMesh lays the faces
// out). Nothing in a simulated room moves or changes colour, so a frame
// reads one texel per pixel instead of evaluating the pattern's noise for
// every pixel of every frame; the torch, the room's light level, grain and
// exposure stay per frame.
#pragma once

#include "render/GlProgram.h"
#include "render/RoomMesh.h"

#include <array>
#include <optional>
#include <string>

namespace vantiro {

class RoomSurfaceAtlas {
public:
    static std::optional<RoomSurfaceAtlas> create(std::string* error);

    // Sizes the atlas to `layout` and draws its faces, each with its
    // pattern's program (built on a room's first use of the pattern),
    // reading `lightMap` for the visibility. Leaves the framebuffer and
    // viewport as it found them.
    void bake(const RoomAtlasLayout& layout, GLuint lightMap);
    GLuint texture() const { return texture_.get(); }

private:
    struct BakeProgram {
        GlProgramName program;
        GLint atlasSize = -1, lightMap = -1;
    };
    RoomSurfaceAtlas() = default;
    const BakeProgram* programFor(RoomPattern pattern);

    std::array<std::optional<BakeProgram>, kRoomPatternCount> programs_;
    GlTexture texture_;
    GlFramebuffer framebuffer_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
};

}  // namespace vantiro
