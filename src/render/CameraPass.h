// The camera image: the simulated room filmed from the device pose. Each
// surface and prop gets its procedural texture, lit by the room's ambient
// light and key light (with the props' shadows: a shadow map drawn once per
// room, from which the key light's visibility is baked into a light map over
// the room's faces and at the vertices of its meshes, so a frame reads one
// texel of the light map instead of comparing against the shadow map),
// scaled by the room's light level, and by the torch when it is on; while grain is wanted, a sensor noise that changes every frame (seeded
// from the frame time, so a replay is identical).
//
// The patterns are baked with the key light's visibility into a surface
// atlas once per room, for every face and mesh triangle; those are drawn
// by one program reading it. Daylight (unshaded) has a program of its own,
// as every pattern has when drawn per pixel (one with the torch's light, one
// without), drawn over its own index range: under a software rasteriser a
// shader runs every branch for every pixel, so one shader choosing among all
// patterns and the torch per pixel cost every pixel all of them.
#pragma once

#include "render/GlProgram.h"
#include "render/RoomKeyLightBake.h"
#include "render/RoomLightMap.h"
#include "render/RoomMesh.h"
#include "render/RoomShadowMap.h"
#include "render/RoomSurfaceAtlas.h"

#include "platform/ar/Room.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantiro {

struct CameraShot {
    Matrix4 devicePose{1.0f};  // in room coordinates
    Matrix4 projection{1.0f};
    float lightLevel = 1.0f;
    float torch = 0.0f;        // 0 off .. 1 full
    bool grain = false;
    double frameTime = 0.0;
};

class CameraPass {
public:
    static std::optional<CameraPass> create(std::string* error);

    // Draws into the bound framebuffer (which it clears).
    void draw(const Room& room, const CameraShot& shot);
    // Every pattern worked out per pixel instead of read from the surface
    // atlas: the picture the atlas is compared with. Off by default.
    void setPatternsPerPixel(bool perPixel);

private:
    // One pattern's program and where its uniforms are.
    struct RoomProgram {
        GlProgramName program;
        GLint viewProjection = -1, lightLevel = -1, devicePosition = -1, deviceForward = -1, torch = -1, grain = -1, grainSeed = -1;
        GLint ambient = -1, keyTowards = -1, keyColor = -1, lightMap = -1, atlas = -1;
    };
    // pattern < 0: the program of the faces the surface atlas holds.
    static std::optional<RoomProgram> buildProgram(int pattern, bool torch, std::string* error);
    static std::size_t slot(RoomPattern pattern, bool torch) { return static_cast<std::size_t>(pattern) * 2 + (torch ? 1 : 0); }

    CameraPass() = default;
    void rebuildIfChanged(const Room& room);
    void setUniforms(const RoomProgram& program, const Room& room, const CameraShot& shot) const;

    // Built when a room first uses the pattern (at load, not mid-frame); see slot().
    std::array<std::optional<RoomProgram>, kRoomPatternCount * 2> programs_;
    std::array<std::optional<RoomProgram>, 2> bakedPrograms_;  // without and with the torch
    std::optional<RoomShadowMap> shadows_;
    std::optional<RoomKeyLightBake> keyLightBake_;
    std::optional<RoomLightMap> lightMap_;
    std::optional<RoomSurfaceAtlas> atlas_;
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer keyVisibility_;  // one float per vertex, baked at load (meshes; 1 on light-mapped faces)
    GlBuffer indices_;
    std::vector<RoomDrawRange> ranges_;
    std::size_t roomFingerprint_ = 0;
    bool built_ = false;
    bool patternsPerPixel_ = false;
};

}  // namespace vantiro
