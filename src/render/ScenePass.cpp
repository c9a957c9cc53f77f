/*
 * Draws a draw list's instanced batches: shaded meshes, spheres stood in for by camera-facing
 * quads, a white mask of the highlighted batches and a wireframe. The instances of the whole list
 * go into one buffer through upload, which must run before any of the draws, since each batch only
 * names its place in that buffer. Within draw, programs are fetched by material and get the
 * frame's camera and lights once per frame, while materials and glow are sent again only when they
 * or the program change. frameNumber_ and current_ carry that bookkeeping.
 */
#include "render/ScenePass.h"

#include "render/ShaderSources.h"

#include "platform/foundation/PlatformLog.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace vantiro {
namespace {

// llvmpipe bins a frame's triangles on the calling thread and shades them
// on its own threads only once flushed, so without flushes the two take
// turns. Handing over the impostors, then every this many indices of
// meshes, lets its threads shade while this one works on the next draws.
constexpr std::size_t kIndicesPerFlush = 300'000;

// Indices past the end wrap round: with two materials, element 5 takes material 1. The result is
// null when the geometry has no materials, so callers check it before use.
const Material* materialFor(const Geometry& geometry, std::uint32_t index) {
    if (geometry.materials.empty()) return nullptr;
    return geometry.materials[index % geometry.materials.size()].get();
}

}  // namespace

std::optional<ScenePass> ScenePass::create(std::string* error) {
    ScenePass pass;
    // The programs almost every scene uses are built now, so a broken shader shows when the renderer is made.
    if (!pass.programs_.programFor({LightingModel::blinn, false}, error)) return std::nullopt;
    if (!pass.programs_.programFor({LightingModel::blinn, true}, error)) return std::nullopt;
    // Using the scene's own vertex shader lets the mask and wireframe draw from the same vertex
    // arrays and instance attributes as the shaded pass.
    auto flat = buildGlProgram(shaders::sceneVertex, shaders::flatFragment, error);
    if (!flat) return std::nullopt;
    pass.flat_ = std::move(*flat);
    pass.flatViewProjection_ = glGetUniformLocation(pass.flat_.get(), "uViewProjection");
    pass.flatColor_ = glGetUniformLocation(pass.flat_.get(), "uColor");
    pass.instances_ = makeGlBuffer();

    // A triangle strip over the quad; instance attributes are pointed per batch like a mesh's.
    const float corners[] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    pass.quad_ = makeGlVertexArray();
    pass.quadCorners_ = makeGlBuffer();
    glBindVertexArray(pass.quad_.get());
    glBindBuffer(GL_ARRAY_BUFFER, pass.quadCorners_.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(attributePosition);
    glVertexAttribPointer(attributePosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    // A matrix attribute takes four locations, one per column, and the fifth must be the opacity's
    // for pointInstancesAt to feed it. Divisor 1 moves them on once per instance instead of once
    // per vertex.
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexAttribArray(attributeInstanceModel + column);
        glVertexAttribDivisor(attributeInstanceModel + column, 1);
    }
    glBindVertexArray(0);
    return pass;
}

// Replaces the previous list's instances, so a list must be uploaded again before drawing if
// another was uploaded in between.
void ScenePass::upload(const DrawList& list) {
    const auto& instances = list.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    const std::size_t bytes = instances.size() * sizeof(DrawInstance);
    // Grows with half as much to spare, so a slowly growing scene does not reallocate each frame:
    // 1000 bytes reserve 1500, and a later 1400 still fit. The buffer does not shrink.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes + bytes / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

// OpenGL ES 3.0 has no base instance: the instance attributes are re-pointed per batch.
void ScenePass::pointInstancesAt(std::uint32_t firstInstance) const {
    // The pointers are recorded in the vertex array bound at the time, together with this buffer,
    // so the caller binds its vertex array first.
    glBindBuffer(GL_ARRAY_BUFFER, instances_.get());
    constexpr auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(DrawInstance);
    for (GLuint column = 0; column < 4; ++column) {
        // Each column is four floats, so column 2 starts 32 bytes after the start of the
        // instance's matrix.
        glVertexAttribPointer(attributeInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(DrawInstance, model) + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(attributeInstanceOpacity, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, opacity)));
}

// Writes to the program in use, so use() has to come first. A diffuse, specular or emission slot
// that holds no colour falls back to white, mid grey or black respectively.
void ScenePass::setMaterial(const SceneUniforms& uniforms, const Material& material, GLuint diffuseMap, GLuint emissionMap) const {
    const LinearColor diffuse = material.diffuse.color() ? *material.diffuse.color() : LinearColor(1.0f);
    glUniform4fv(uniforms.diffuse, 1, glm::value_ptr(diffuse));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, diffuseMap);
    const Vector3 specular = material.specular.color() ? Vector3(*material.specular.color()) : Vector3(0.5f);
    glUniform3fv(uniforms.specular, 1, glm::value_ptr(specular));
    const Vector3 emission = material.emission.color() ? Vector3(*material.emission.color()) : Vector3(0.0f);
    glUniform3fv(uniforms.emission, 1, glm::value_ptr(emission));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, emissionMap);
    glUniform1f(uniforms.metalness, material.metalness);
    glUniform1f(uniforms.roughness, material.roughness);
    glUniform1f(uniforms.transparency, glm::clamp(material.transparency, 0.0f, 1.0f));
    // Culling is set both ways because the material before may have left it either on or off.
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

void ScenePass::setFrame(SceneProgram& program, const SceneFrame& frame) const {
    const SceneUniforms& uniforms = program.uniforms;
    // The stamp tells use() that this program already has the frame's values.
    program.frame = frameNumber_;
    glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(uniforms.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    glUniform3fv(uniforms.ambient, 1, glm::value_ptr(frame.lights.ambient));
    // Impostors shade in view space, so their lights turn with the camera.
    const bool inView = uniforms.view >= 0;
    // Lights are directions, so only the view's rotation applies; the 3 by 3 part leaves its
    // translation out.
    const glm::mat3 turn = inView ? glm::mat3(frame.view) : glm::mat3(1.0f);
    Vector3 directions[2], colours[2];
    // Both entries are sent whatever the count; lightCount tells the shader how many to read.
    for (std::size_t i = 0; i < 2; ++i) {
        directions[i] = inView ? turn * frame.lights.directional[i].towardsLight : frame.lights.directional[i].towardsLight;
        colours[i] = frame.lights.directional[i].color;
    }
    glUniform3fv(uniforms.lightDirection, 2, glm::value_ptr(directions[0]));
    glUniform3fv(uniforms.lightColor, 2, glm::value_ptr(colours[0]));
    glUniform1i(uniforms.lightCount, frame.lights.directionalCount);
    // These texture units must match the ones setMaterial binds to: diffuse on 0, emission on 1.
    glUniform1i(uniforms.diffuseMap, 0);
    glUniform1i(uniforms.emissionMap, 1);
    if (inView) {
        glUniformMatrix4fv(uniforms.view, 1, GL_FALSE, glm::value_ptr(frame.view));
        glUniformMatrix4fv(uniforms.projection, 1, GL_FALSE, glm::value_ptr(frame.projection));
    }
}

// Makes the key's program current and up to date for this frame. With programs A, B, A in one
// frame it switches three times but calls setFrame only twice. On failure it returns null and
// leaves current_ as it was.
SceneProgram* ScenePass::use(const SceneProgramKey& key, const SceneFrame& frame) {
    std::string error;
    SceneProgram* program = programs_.programFor(key, &error);
    if (!program) {
        if (!error.empty()) platformLog("ScenePass::draw()", error);  // said once: a failed build is not tried again
        return nullptr;
    }
    // The switch must come before setFrame, because glUniform calls write to the program in use.
    if (program != current_) glUseProgram(program->program.get());
    current_ = program;
    if (program->frame != frameNumber_) setFrame(*program, frame);
    return program;
}

// Draws a batch as one four-corner strip per instance, shaded with the geometry's first material
// only.
void ScenePass::drawImpostors(const DrawBatch& batch, const SceneFrame& frame, TextureCache& textures) {
    const Geometry& geometry = **batch.geometry;
    const Material* material = materialFor(geometry, 0);
    if (!material) return;
    SceneProgram* program = use({material->lightingModel, true}, frame);
    if (!program) return;
    glBindVertexArray(quad_.get());
    pointInstancesAt(batch.firstInstance);
    setMaterial(program->uniforms, *material, textures.textureFor(material->diffuse), textures.textureFor(material->emission));
    glDisable(GL_CULL_FACE);  // the quad always faces the eye
    // One radius serves the whole batch, so any difference in size between its instances has to
    // come from their model matrices.
    glUniform1f(program->uniforms.radius, geometry.dimensions().x);
    const Vector3 glow = batch.highlighted ? frame.highlightGlow : Vector3(0.0f);
    glUniform3fv(program->uniforms.glow, 1, glm::value_ptr(glow));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.instanceCount));
}

void ScenePass::draw(const DrawList& list, const SceneFrame& frame, MeshCache& meshes, TextureCache& textures) {
    if (list.batches().empty()) return;
    // A new number makes every program's stamp stale, so each gets the new camera and lights at
    // its first use.
    ++frameNumber_;
    current_ = nullptr;  // other passes use programs of their own between frames
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    // Alpha has factors of its own so that it adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const Material* lastMaterial = nullptr;
    std::size_t indicesSinceFlush = 0;
    // Nothing is sorted here: blending relies on the order the list already has.
    for (const auto& batch : list.batches()) {
        if (batch.translucent) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        if (batch.impostor) {
            drawImpostors(batch, frame, textures);
            glFlush();
            indicesSinceFlush = 0;
            // The impostors set a material of their own and turned culling off, so the next mesh
            // must send its material again even if it is the same one.
            lastMaterial = nullptr;
            continue;
        }
        const Geometry& geometry = **batch.geometry;
        GpuMesh& mesh = meshes.meshFor(*batch.geometry, batch.detail);
        glBindVertexArray(mesh.vertexArray.get());
        pointInstancesAt(batch.firstInstance);
        const Vector3 glow = batch.highlighted ? frame.highlightGlow : Vector3(0.0f);
        bool glowSet = false;
        for (const auto& element : mesh.elements) {
            const Material* material = materialFor(geometry, element.materialIndex);
            if (!material || element.indexCount == 0) continue;
            // A model with both kinds of material can be split over two batches, each drawing its
            // own elements. In a translucent batch an opaque material gives false != true and is
            // skipped.
            if (batch.parts != DrawParts::all && isTranslucentMaterial(*material) != (batch.parts == DrawParts::translucent)) continue;
            const GLuint diffuseMap = textures.textureFor(material->diffuse), emissionMap = textures.textureFor(material->emission);
            // Taken before use(), which overwrites current_; comparing the two afterwards shows
            // whether the program changed.
            const SceneProgram* before = current_;
            SceneProgram* program = use({material->lightingModel, false, diffuseMap != 0, emissionMap != 0}, frame);
            if (!program) continue;
            // Batches of one model in a row share their materials: set once per program.
            if (material != lastMaterial || program != before) setMaterial(program->uniforms, *material, diffuseMap, emissionMap);
            // Glow belongs to the batch but is stored in the program, so it is sent for the
            // batch's first drawn element and again after each switch.
            if (!glowSet || program != before) glUniform3fv(program->uniforms.glow, 1, glm::value_ptr(glow));
            glowSet = true;
            lastMaterial = material;
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(element.indexCount), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<std::size_t>(element.firstIndex) * sizeof(std::uint32_t)),
                                    static_cast<GLsizei>(batch.instanceCount));
            // Instances count too: 60,000 indices drawn five times make 300,000 and reach the
            // limit on their own.
            indicesSinceFlush += static_cast<std::size_t>(element.indexCount) * batch.instanceCount;
        }
        // Checked between batches, so a large batch goes over the limit rather than being split.
        if (indicesSinceFlush >= kIndicesPerFlush) {
            glFlush();
            indicesSinceFlush = 0;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

// Paints the highlighted batches in flat white. Materials and parts are not looked at, so elements
// draw whole, and impostor batches are drawn with their real mesh here.
void ScenePass::drawHighlightMask(const DrawList& list, const Matrix4& viewProjection, MeshCache& meshes) {
    glUseProgram(flat_.get());
    glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4f(flatColor_, 1.0f, 1.0f, 1.0f, 1.0f);
    // Without the depth test the mask also covers highlighted parts hidden behind other things,
    // and overlaps just write white again.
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

// Draws the edges of every batch in one colour, impostors included, again through their meshes.
void ScenePass::drawWireframe(const DrawList& list, const Matrix4& viewProjection, MeshCache& meshes, const Vector4& color) {
    glUseProgram(flat_.get());
    glUniformMatrix4fv(flatViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4fv(flatColor_, 1, glm::value_ptr(color));
    glEnable(GL_DEPTH_TEST);
    // LEQUAL lets an edge through where its depth equals that of a face already drawn; LESS would
    // drop it.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    for (const auto& batch : list.batches()) {
        GpuMesh& mesh = meshes.meshFor(*batch.geometry);
        // Has to run before lineIndices and lineIndexCount are read below.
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
