#include "render/ScenePass.h"

#include "render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace vantiro {
namespace {

int lightingModelIndex(LightingModel model) {
    switch (model) {
        case LightingModel::constant: return 0;
        case LightingModel::lambert: return 1;
        case LightingModel::blinn: return 2;
        case LightingModel::phong: return 3;
        case LightingModel::physicallyBased: return 4;
    }
    return 2;
}

const Material* materialFor(const Geometry& geometry, std::uint32_t index) {
    if (geometry.materials.empty()) return nullptr;
    return geometry.materials[index % geometry.materials.size()].get();
}

}  // namespace

std::optional<ScenePass> ScenePass::create(std::string* error) {
    auto lit = buildGlProgram(shaders::sceneVertex, shaders::sceneFragment, error);
    if (!lit) return std::nullopt;
    auto flat = buildGlProgram(shaders::sceneVertex, shaders::flatFragment, error);
    if (!flat) return std::nullopt;
    ScenePass pass;
    pass.program_ = std::move(*lit);
    pass.flat_ = std::move(*flat);
    const GLuint p = pass.program_.get();
    const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    pass.uniforms_ = {at("uViewProjection"), at("uLightingModel"), at("uDiffuse"),       at("uSpecular"),
                      at("uEmission"),       at("uHasDiffuseMap"), at("uDiffuseMap"),    at("uHasEmissionMap"),
                      at("uEmissionMap"),    at("uMetalness"),     at("uRoughness"),     at("uTransparency"),
                      at("uAmbient"),        at("uLightDirection"), at("uLightColor"),   at("uLightCount"),
                      at("uCameraPosition"), at("uGlow")};
    pass.flatViewProjection_ = glGetUniformLocation(pass.flat_.get(), "uViewProjection");
    pass.flatColor_ = glGetUniformLocation(pass.flat_.get(), "uColor");
    pass.instances_ = makeGlBuffer();
    return pass;
}

void ScenePass::upload(const DrawList& list) {
    const auto& instances = list.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    const std::size_t bytes = instances.size() * sizeof(DrawInstance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// OpenGL ES 3.0 has no base instance: the instance attributes are re-pointed per batch.
void ScenePass::pointInstancesAt(std::uint32_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(DrawInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(attributeInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(DrawInstance, model) + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(attributeInstanceOpacity, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, opacity)));
}

void ScenePass::setMaterial(const Material& material, TextureCache& textures) const {
    glUniform1i(uniforms_.lightingModel, lightingModelIndex(material.lightingModel));
    const GLuint diffuseMap = textures.textureFor(material.diffuse);
    const LinearColor diffuse = material.diffuse.color() ? *material.diffuse.color() : LinearColor(1.0f);
    glUniform4fv(uniforms_.diffuse, 1, glm::value_ptr(diffuse));
    glUniform1i(uniforms_.hasDiffuseMap, diffuseMap != 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, diffuseMap);
    const Vector3 specular = material.specular.color() ? Vector3(*material.specular.color()) : Vector3(0.5f);
    glUniform3fv(uniforms_.specular, 1, glm::value_ptr(specular));
    const GLuint emissionMap = textures.textureFor(material.emission);
    const Vector3 emission = material.emission.color() ? Vector3(*material.emission.color()) : Vector3(0.0f);
    glUniform3fv(uniforms_.emission, 1, glm::value_ptr(emission));
    glUniform1i(uniforms_.hasEmissionMap, emissionMap != 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, emissionMap);
    glUniform1f(uniforms_.metalness, material.metalness);
    glUniform1f(uniforms_.roughness, material.roughness);
    glUniform1f(uniforms_.transparency, glm::clamp(material.transparency, 0.0f, 1.0f));
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

void ScenePass::draw(const DrawList& list, const SceneFrame& frame, MeshCache& meshes, TextureCache& textures) {
    if (list.batches().empty()) return;
    glUseProgram(program_.get());
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(uniforms_.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(uniforms_.ambient, 1, glm::value_ptr(frame.lights.ambient));
    Vector3 directions[2], colours[2];
    for (std::size_t i = 0; i < 2; ++i) {
        directions[i] = frame.lights.directional[i].towardsLight;
        colours[i] = frame.lights.directional[i].color;
    }
    glUniform3fv(uniforms_.lightDirection, 2, glm::value_ptr(directions[0]));
    glUniform3fv(uniforms_.lightColor, 2, glm::value_ptr(colours[0]));
    glUniform1i(uniforms_.lightCount, frame.lights.directionalCount);
    glUniform1i(uniforms_.diffuseMap, 0);
    glUniform1i(uniforms_.emissionMap, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (const auto& batch : list.batches()) {
        const Geometry& geometry = **batch.geometry;
        GpuMesh& mesh = meshes.meshFor(*batch.geometry, batch.detail);
        glBindVertexArray(mesh.vertexArray.get());
        pointInstancesAt(batch.firstInstance);
        if (batch.translucent) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        const Vector3 glow = batch.highlighted ? frame.highlightGlow : Vector3(0.0f);
        glUniform3fv(uniforms_.glow, 1, glm::value_ptr(glow));
        for (const auto& element : mesh.elements) {
            const Material* material = materialFor(geometry, element.materialIndex);
            if (!material || element.indexCount == 0) continue;
            setMaterial(*material, textures);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(element.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<std::size_t>(element.firstIndex) * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(batch.instanceCount));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void ScenePass::drawHighlightMask(const DrawList& list, const Matrix4& viewProjection, MeshCache& meshes) {
    glUseProgram(flat_.get());
    glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(flatColor_, 1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (const auto& batch : list.batches()) {
        if (!batch.highlighted) continue;
        GpuMesh& mesh = meshes.meshFor(*batch.geometry);
        glBindVertexArray(mesh.vertexArray.get());
        pointInstancesAt(batch.firstInstance);
        for (const auto& element : mesh.elements) {
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(element.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<std::size_t>(element.firstIndex) * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(batch.instanceCount));
        }
    }
    glBindVertexArray(0);
}

void ScenePass::drawWireframe(const DrawList& list, const Matrix4& viewProjection, MeshCache& meshes, const Vector4& color) {
    glUseProgram(flat_.get());
    glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4fv(flatColor_, 1, glm::value_ptr(color));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    for (const auto& batch : list.batches()) {
        GpuMesh& mesh = meshes.meshFor(*batch.geometry);
        meshes.ensureLines(mesh, **batch.geometry);
        glBindVertexArray(mesh.vertexArray.get());
        pointInstancesAt(batch.firstInstance);
        // The element buffer binding belongs to the vertex array: swap in the edges, then restore.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.lineIndices.get());
        glDrawElementsInstanced(GL_LINES, mesh.lineIndexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.instanceCount));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.get());
    }
    glBindVertexArray(0);
}

}  // namespace vantiro
