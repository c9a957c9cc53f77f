/*
 * Builds lit shader programs on demand and keeps them in a fixed table. A key becomes a slot
 * number, then shader source with its choices compiled in, then a linked program whose uniform
 * locations are looked up once. Failed builds are remembered as well.
 */
#include "render/ScenePrograms.h"

#include "render/ShaderSources.h"

namespace vantiro {
namespace {

// Also the shaders' LIGHTING_MODEL values, so both must change together.
int modelIndex(LightingModel model) {
    switch (model) {
        case LightingModel::constant: return 0;
        case LightingModel::lambert: return 1;
        case LightingModel::blinn: return 2;
        case LightingModel::phong: return 3;
        case LightingModel::physicallyBased: return 4;
    }
    return 2;
}

// Filled by position, so the order must match SceneUniforms' fields. A uniform the program lacks
// gives -1, which glUniform calls ignore.
SceneUniforms uniformsOf(GLuint p) {
    const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    return {at("uViewProjection"), at("uDiffuse"),        at("uSpecular"),     at("uEmission"),      at("uDiffuseMap"),
            at("uEmissionMap"),    at("uMetalness"),      at("uRoughness"),    at("uTransparency"),  at("uAmbient"),
            at("uLightDirection"), at("uLightColor"),     at("uLightCount"),   at("uCameraPosition"), at("uGlow"),
            at("uView"),           at("uProjection"),     at("uRadius")};
}

}  // namespace

SceneProgram* ScenePrograms::programFor(const SceneProgramKey& key, std::string* error) {
    const int model = modelIndex(key.lightingModel);
    // Impostors show plain colours: their maps are never asked for.
    const bool diffuseMap = !key.impostor && key.diffuseMap, emissionMap = !key.impostor && key.emissionMap;
    // A phong mesh with only a diffuse map gets 3 + 5 * 2 = 13; impostors take 20 to 24.
    const std::size_t slot = static_cast<std::size_t>(model) +
                             kModels * ((key.impostor ? 4u : 0u) + (diffuseMap ? 2u : 0u) + (emissionMap ? 1u : 0u));
    if (programs_[slot]) return &*programs_[slot];
    // Later calls leave `error` untouched; only the failed build itself passes it on.
    if (failed_[slot]) return nullptr;
    const std::string fragment = key.impostor ? shaders::impostorFragment(model) : shaders::sceneFragment(model, diffuseMap, emissionMap);
    auto built = buildGlProgram(key.impostor ? shaders::impostorVertex : shaders::sceneVertex, fragment.c_str(), error);
    if (!built) {
        failed_[slot] = true;
        return nullptr;
    }
    SceneProgram& program = programs_[slot].emplace();
    program.uniforms = uniformsOf(built->get());
    program.program = std::move(*built);
    return &program;
}

}  // namespace vantiro
