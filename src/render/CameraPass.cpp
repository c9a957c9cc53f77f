/*
 * Splits the work by how often it is needed: costly steps when the room changes, light ones per
 * frame. draw() first calls rebuildIfChanged(), which compares a fingerprint of the room with the
 * stored one and, if they differ, uploads the mesh, builds missing pattern programs and bakes
 * shadows, light map, atlas and vertex visibility in that order. It then walks the index ranges
 * left in ranges_, setting a program's uniforms at its first use in that draw. create() has to
 * succeed beforehand, because the baking members are used without a test, and a GL context must be
 * current throughout.
 */
#include "render/CameraPass.h"

#include "render/RoomMesh.h"
#include "render/ShaderSources.h"

#include "platform/foundation/PlatformLog.h"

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
    // Covers what the upload and the bakes depend on. Ambient, key colour, key strength and sky
    // are left out because they are read from the room at every draw, so they can change without a
    // rebuild; the key direction is included because the shadows depend on it.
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
    // The shift keeps the two counts apart: 6 surfaces and 2 decorations give 131078, 2 and 6 give
    // 393218.
    return seed ^ room.surfaces.size() ^ (room.decorations.size() << 16);
}

// The square about a mesh vertex whose lit share is its key-light
// visibility (metres): about the size of a prop's smaller parts.
constexpr float kMeshVertexFootprint = 0.03f;

// Room -> shadow map texture coordinates, depth in [0, 1].
Matrix4 textureSpace(const Matrix4& clip) {
    // Clip space runs from -1 to 1 and texture space from 0 to 1. The scale applies first, then
    // the shift: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and then 1.
    Matrix4 bias = glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    return bias * clip;
}

}  // namespace

// A uniform that a variant does not use gets location -1, which the glUniform calls silently
// ignore. That lets setUniforms() treat all variants alike.
std::optional<CameraPass::RoomProgram> CameraPass::buildProgram(int pattern, bool torch, std::string* error) {
    const std::string fragment = shaders::roomFragment(pattern, torch);
    auto built = buildGlProgram(shaders::roomVertex, fragment.c_str(), error);
    if (!built) return std::nullopt;
    RoomProgram made;
    made.program = std::move(*built);
    const GLuint p = made.program.get();
    made.viewProjection = glGetUniformLocation(p, "uViewProjection");
    made.lightLevel = glGetUniformLocation(p, "uLightLevel");
    made.devicePosition = glGetUniformLocation(p, "uDevicePosition");
    made.deviceForward = glGetUniformLocation(p, "uDeviceForward");
    made.torch = glGetUniformLocation(p, "uTorch");
    made.grain = glGetUniformLocation(p, "uGrain");
    made.grainSeed = glGetUniformLocation(p, "uGrainSeed");
    made.ambient = glGetUniformLocation(p, "uAmbient");
    made.keyTowards = glGetUniformLocation(p, "uKeyTowards");
    made.keyColor = glGetUniformLocation(p, "uKeyColor");
    made.lightMap = glGetUniformLocation(p, "uLightMap");
    made.atlas = glGetUniformLocation(p, "uAtlas");
    return made;
}

std::optional<CameraPass> CameraPass::create(std::string* error) {
    CameraPass pass;
    // The plain pattern up front, so a shader that does not build fails here, not mid-frame.
    for (const bool torch : {false, true}) {
        // Plain takes the two neighbouring entries slot() gives it, without and with torch. The
        // other patterns wait until a room needs them.
        auto& plain = pass.programs_[slot(RoomPattern::plain, torch)];
        plain = buildProgram(static_cast<int>(RoomPattern::plain), torch, error);
        if (!plain) return std::nullopt;
        auto& baked = pass.bakedPrograms_[torch ? 1 : 0];
        baked = buildProgram(-1, torch, error);
        if (!baked) return std::nullopt;
    }
    pass.shadows_ = RoomShadowMap::create(error);
    if (!pass.shadows_) return std::nullopt;
    pass.keyLightBake_ = RoomKeyLightBake::create(error);
    if (!pass.keyLightBake_) return std::nullopt;
    pass.lightMap_ = RoomLightMap::create(error);
    if (!pass.lightMap_) return std::nullopt;
    pass.atlas_ = RoomSurfaceAtlas::create(error);
    if (!pass.atlas_) return std::nullopt;
    pass.vertexArray_ = makeGlVertexArray();
    pass.vertices_ = makeGlBuffer();
    pass.keyVisibility_ = makeGlBuffer();
    pass.indices_ = makeGlBuffer();
    return pass;
}

void CameraPass::rebuildIfChanged(const Room& room) {
    const std::size_t print = fingerprint(room);
    // built_ covers both the first call, when no fingerprint is stored yet, and a forced rebuild
    // of an unchanged room.
    if (built_ && print == roomFingerprint_) return;
    const RoomMesh mesh = buildRoomMesh(room, !patternsPerPixel_);
    // The vertex array records the index buffer binding and the attribute layout, so it must be
    // bound before either is set.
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
    attribute(attributeLightUv, 2, offsetof(RoomVertex, lightUv));
    attribute(attributeAtlasUv, 2, offsetof(RoomVertex, atlasUv));
    // Matters from the second rebuild on, when the attribute is still enabled from the previous
    // one.
    glDisableVertexAttribArray(attributeKeyVisibility);  // the bake below writes that buffer
    glBindVertexArray(0);
    ranges_ = mesh.ranges;
    // Programs stay cached across rooms. One that fails to build leaves its entry empty: draw()
    // skips its ranges, and the next rebuild tries again.
    for (const RoomDrawRange& range : ranges_) {
        if (range.baked) continue;
        for (const bool torch : {false, true}) {
            auto& program = programs_[slot(range.pattern, torch)];
            if (program) continue;
            std::string error;
            program = buildProgram(static_cast<int>(range.pattern), torch, &error);
            if (!program) platformLog("CameraPass", "pattern " + std::to_string(static_cast<int>(range.pattern)) + " is not drawn: " + error);
        }
    }
    // Nothing in the room moves, so its shadows are drawn once here, and the
    // key light's visibility is read from them once: into the light map for
    // the faces, at each vertex for the meshes.
    const Matrix4 light = keyLightViewProjection(room);
    // The order is fixed by the inputs: the light map and the vertex bake read the shadow map, and
    // the atlas reads the finished light map.
    shadows_->render(vertexArray_.get(), static_cast<GLsizei>(mesh.casterIndexCount), light);
    lightMap_->bake(mesh.lightMap, shadows_->texture(), textureSpace(light));
    atlas_->bake(mesh.atlas, lightMap_->texture());
    keyLightBake_->bake(vertexArray_.get(), static_cast<GLsizei>(mesh.vertices.size()), shadows_->texture(), textureSpace(light),
                        kMeshVertexFootprint, keyVisibility_.get());
    glBindVertexArray(vertexArray_.get());
    // glVertexAttribPointer captures the buffer bound at that moment, so this attribute reads from
    // keyVisibility_ while the others keep reading from vertices_.
    glBindBuffer(GL_ARRAY_BUFFER, keyVisibility_.get());
    glEnableVertexAttribArray(attributeKeyVisibility);
    glVertexAttribPointer(attributeKeyVisibility, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glBindVertexArray(0);
    roomFingerprint_ = print;
    built_ = true;
}

void CameraPass::setPatternsPerPixel(bool perPixel) {
    // An unchanged setting returns early, since clearing built_ makes the next draw repeat all the
    // bakes.
    if (perPixel == patternsPerPixel_) return;
    patternsPerPixel_ = perPixel;
    built_ = false;
}

// Uniform values belong to a program, so each program drawn with needs its own call, and it must
// be made current first.
void CameraPass::setUniforms(const RoomProgram& program, const Room& room, const CameraShot& shot) const {
    glUseProgram(program.program.get());
    const Matrix4 viewProjection = shot.projection * glm::inverse(shot.devicePose);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(program.lightLevel, glm::clamp(shot.lightLevel, 0.0f, 1.0f));
    // Column 3 of the pose is the device's position and column 2 its backward axis, hence the
    // minus sign for forward.
    const Vector3 position(shot.devicePose[3]);
    const Vector3 forward = -glm::normalize(Vector3(shot.devicePose[2]));
    glUniform3fv(program.devicePosition, 1, glm::value_ptr(position));
    glUniform3fv(program.deviceForward, 1, glm::value_ptr(forward));
    glUniform1f(program.torch, shot.torch);
    glUniform1f(program.ambient, room.lighting.ambient);
    // The direction must not be zero, as a zero vector cannot be normalised.
    const Vector3 towards = glm::normalize(room.lighting.towardsKey);
    const Vector3 key = room.lighting.keyColor * room.lighting.keyStrength;
    glUniform3fv(program.keyTowards, 1, glm::value_ptr(towards));
    glUniform3fv(program.keyColor, 1, glm::value_ptr(key));
    // These unit numbers must match the units draw() binds the textures to.
    glUniform1i(program.lightMap, 0);
    glUniform1i(program.atlas, 1);
    glUniform1f(program.grain, shot.grain ? 1.0f : 0.0f);
    // A new noise pattern each frame, the same one for the same frame time.
    const double frame = std::floor(shot.frameTime * 60.0 + 0.5);
    // At 1 second the frame is 60, and 60 * 97 = 5820 wraps to 1724; the next frame gives 1821. As
    // 97 and 4096 share no factor, seeds repeat only after 4096 frames, and they stay small enough
    // for a float to hold exactly.
    glUniform1f(program.grainSeed, static_cast<float>(std::fmod(frame * 97.0, 4096.0)));
}

void CameraPass::draw(const Room& room, const CameraShot& shot) {
    rebuildIfChanged(room);
    // Where no surface is (a garden's sky), the sky's colour in the room's light.
    const Vector3 sky = room.lighting.sky.value_or(Vector3(0.0f)) * glm::clamp(shot.lightLevel, 0.0f, 1.0f);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClearDepthf(1.0f);
    // glClear leaves depth untouched while depth writes are masked off, so the mask is opened
    // first.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Without ranges the image is just the sky colour.
    if (ranges_.empty()) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_->texture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lightMap_->texture());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // surfaces are seen from either side (a box from outside, walls from inside)
    glDisable(GL_BLEND);
    glBindVertexArray(vertexArray_.get());
    const bool torch = shot.torch > 0.0f;
    std::array<bool, kRoomPatternCount * 2 + 2> ready{};  // uniforms set this frame
    for (const RoomDrawRange& range : ranges_) {
        // The two entries past the pattern slots stand for the baked programs, so both kinds share
        // one ready table.
        const std::size_t index = range.baked ? kRoomPatternCount * 2 + (torch ? 1 : 0) : slot(range.pattern, torch);
        const auto& program = range.baked ? bakedPrograms_[torch ? 1 : 0] : programs_[index];
        if (!program) continue;
        // Uniforms persist in a program, so a later range using it only has to make it current
        // again.
        if (ready[index]) {
            glUseProgram(program->program.get());
        } else {
            setUniforms(*program, room, shot);
            ready[index] = true;
        }
        // The offset is in bytes into the bound index buffer: a range starting at index 300 begins
        // at byte 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(range.first * sizeof(std::uint32_t)));
    }
    // Bindings are cleared and unit 0 is left active, but the depth, culling and blending settings
    // and the last program stay in force for whatever draws next.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace vantiro
