// The scene pass's lit programs: for meshes one per lighting model and
// texture maps used, for impostors one per lighting model. Each holds only
// its own model's code (a software rasteriser runs every branch of a shader,
// so one program choosing by uniforms made each pixel pay for all five) and
// is built the first time a material asks for it.
#pragma once

#include "render/GlProgram.h"

#include "platform/scene/Material.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vantiro {

struct SceneUniforms {
    GLint viewProjection, diffuse, specular, emission, diffuseMap, emissionMap, metalness, roughness, transparency, ambient,
        lightDirection, lightColor, lightCount, cameraPosition, glow;
    GLint view, projection, radius;  // impostors only (-1 for meshes), which shade in view space
};

struct SceneProgramKey {
    LightingModel lightingModel = LightingModel::blinn;
    bool impostor = false;
    bool diffuseMap = false;   // meshes only
    bool emissionMap = false;  // meshes only
};

struct SceneProgram {
    GlProgramName program;
    SceneUniforms uniforms{};
    std::uint64_t frame = 0;  // the frame whose camera and lights its uniforms hold
};

class ScenePrograms {
public:
    // The program for `key`, built now if it is new; nullptr with `error` when it does not build.
    SceneProgram* programFor(const SceneProgramKey& key, std::string* error);

private:
    static constexpr std::size_t kModels = 5;
    std::array<std::optional<SceneProgram>, kModels * 8> programs_;
    std::array<bool, kModels * 8> failed_{};  // tried once: not rebuilt every frame
};

}  // namespace vantiro
