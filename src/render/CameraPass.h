// The camera image: the simulated room filmed from the device pose. Each
// surface and prop gets its procedural texture, lit by the room's ambient
// light and key light (with the props' shadows, from a shadow map made once
// per room), scaled by the room's light level, and by the torch when it is
// on; while grain is wanted, a sensor noise that changes every frame (seeded
// from the frame time, so a replay is identical).
#pragma once

#include "render/GlProgram.h"
#include "render/RoomShadowMap.h"

#include "platform/ar/Room.h"

#include <optional>
#include <string>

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

private:
    CameraPass() = default;
    void rebuildIfChanged(const Room& room);

    GlProgramName program_;
    GLint viewProjection_ = -1, lightLevel_ = -1, devicePosition_ = -1, deviceForward_ = -1, torch_ = -1, grain_ = -1, grainSeed_ = -1;
    GLint shadowMatrix_ = -1, ambient_ = -1, keyTowards_ = -1, keyColor_ = -1, shadowMap_ = -1;
    std::optional<RoomShadowMap> shadows_;
    Matrix4 roomToShadow_{1.0f};
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
    std::size_t roomFingerprint_ = 0;
    bool built_ = false;
};

}  // namespace vantiro
