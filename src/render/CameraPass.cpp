#include "render/CameraPass.h"

#include "render/RoomMesh.h"
#include "render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstddef>
#include <functional>

namespace vantiro {
namespace {

// Cheap enough to compute every frame (a room has tens of surfaces; a mesh
// counts by its bounds and triangle count); tells a replaced room from the
// one already uploaded.
std::size_t fingerprint(const Room& room) {
    std::size_t seed = std::hash<std::string>{}(room.name);
    const auto mix = [&seed](float value) { seed ^= std::hash<float>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); };
    const auto add = [&](const RoomSurface& surface) {
        seed ^= std::hash<std::string>{}(surface.texture.pattern) + (seed << 6);
        mix(static_cast<float>(surface.triangles.size()));
        for (int i = 0; i < 3; ++i) {
            mix(surface.min[i]);
            mix(surface.max[i]);
            mix(surface.texture.baseColor[i]);
            mix(surface.texture.accentColor[i]);
        }
    };
    for (const auto& surface : room.surfaces) add(surface);
    for (const auto& decoration : room.decorations) add(decoration);
    for (int i = 0; i < 3; ++i) mix(room.lighting.towardsKey[i]);
    return seed ^ room.surfaces.size() ^ (room.decorations.size() << 16);
}

// Room -> shadow map texture coordinates, depth in [0, 1].
Matrix4 textureSpace(const Matrix4& clip) {
    Matrix4 bias = glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    return bias * clip;
}

}  // namespace

std::optional<CameraPass> CameraPass::create(std::string* error) {
    auto program = buildGlProgram(shaders::roomVertex, shaders::roomFragment, error);
    if (!program) return std::nullopt;
    CameraPass pass;
    pass.program_ = std::move(*program);
    const GLuint p = pass.program_.get();
    pass.viewProjection_ = glGetUniformLocation(p, "uViewProjection");
    pass.lightLevel_ = glGetUniformLocation(p, "uLightLevel");
    pass.devicePosition_ = glGetUniformLocation(p, "uDevicePosition");
    pass.deviceForward_ = glGetUniformLocation(p, "uDeviceForward");
    pass.torch_ = glGetUniformLocation(p, "uTorch");
    pass.grain_ = glGetUniformLocation(p, "uGrain");
    pass.grainSeed_ = glGetUniformLocation(p, "uGrainSeed");
    pass.shadowMatrix_ = glGetUniformLocation(p, "uShadowMatrix");
    pass.ambient_ = glGetUniformLocation(p, "uAmbient");
    pass.keyTowards_ = glGetUniformLocation(p, "uKeyTowards");
    pass.keyColor_ = glGetUniformLocation(p, "uKeyColor");
    pass.shadowMap_ = glGetUniformLocation(p, "uShadowMap");
    pass.shadows_ = RoomShadowMap::create(error);
    if (!pass.shadows_) return std::nullopt;
    pass.vertexArray_ = makeGlVertexArray();
    pass.vertices_ = makeGlBuffer();
    pass.indices_ = makeGlBuffer();
    return pass;
}

void CameraPass::rebuildIfChanged(const Room& room) {
    const std::size_t print = fingerprint(room);
    if (built_ && print == roomFingerprint_) return;
    const RoomMesh mesh = buildRoomMesh(room);
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(RoomVertex)), mesh.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(RoomVertex));
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(attributePosition, 3, offsetof(RoomVertex, position));
    attribute(attributeNormal, 3, offsetof(RoomVertex, normal));
    attribute(attributeTexcoord, 2, offsetof(RoomVertex, uv));
    attribute(attributeColor, 3, offsetof(RoomVertex, base));
    attribute(attributeExtra, 3, offsetof(RoomVertex, accent));
    attribute(attributeExtra2, 1, offsetof(RoomVertex, pattern));
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    // Nothing in the room moves, so its shadows are drawn once here.
    const Matrix4 light = keyLightViewProjection(room);
    shadows_->render(vertexArray_.get(), static_cast<GLsizei>(mesh.casterIndexCount), light);
    roomToShadow_ = textureSpace(light);
    roomFingerprint_ = print;
    built_ = true;
}

void CameraPass::draw(const Room& room, const CameraShot& shot) {
    rebuildIfChanged(room);
    // Where no surface is (a garden's sky), the sky's colour in the room's light.
    const Vector3 sky = room.lighting.sky.value_or(Vector3(0.0f)) * glm::clamp(shot.lightLevel, 0.0f, 1.0f);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (indexCount_ == 0) return;
    glUseProgram(program_.get());
    const Matrix4 viewProjection = shot.projection * glm::inverse(shot.devicePose);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(lightLevel_, glm::clamp(shot.lightLevel, 0.0f, 1.0f));
    const Vector3 position(shot.devicePose[3]);
    const Vector3 forward = -glm::normalize(Vector3(shot.devicePose[2]));
    glUniform3fv(devicePosition_, 1, glm::value_ptr(position));
    glUniform3fv(deviceForward_, 1, glm::value_ptr(forward));
    glUniform1f(torch_, shot.torch);
    glUniform1f(ambient_, room.lighting.ambient);
    const Vector3 towards = glm::normalize(room.lighting.towardsKey);
    const Vector3 key = room.lighting.keyColor * room.lighting.keyStrength;
    glUniform3fv(keyTowards_, 1, glm::value_ptr(towards));
    glUniform3fv(keyColor_, 1, glm::value_ptr(key));
    glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, glm::value_ptr(roomToShadow_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows_->texture());
    glUniform1i(shadowMap_, 0);
    glUniform1f(grain_, shot.grain ? 1.0f : 0.0f);
    // A new noise pattern each frame, the same one for the same frame time.
    const double frame = std::floor(shot.frameTime * 60.0 + 0.5);
    glUniform1f(grainSeed_, static_cast<float>(std::fmod(frame * 97.0, 4096.0)));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // surfaces are seen from either side (a box from outside, walls from inside)
    glDisable(GL_BLEND);
    glBindVertexArray(vertexArray_.get());
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace vantiro
