// Draws a DrawList: every batch instanced, each mesh element with its
// material (lighting model, colours or textures, double-sidedness), opaque
// batches first and translucent ones blended, as the list orders them;
// impostor batches as one quad per sphere, traced in the fragment shader.
// Also draws the list's geometry in one flat colour: the highlight mask and
// the wireframe overlay.
#pragma once

#include "render/DrawList.h"
#include "render/GlProgram.h"
#include "render/MeshCache.h"
#include "render/SceneLighting.h"
#include "render/ScenePrograms.h"
#include "render/TextureCache.h"

#include <optional>
#include <string>

namespace vantiro {

struct SceneFrame {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 cameraPosition{0.0f};
    SceneLights lights;
    Vector3 highlightGlow{0.0f};  // added to the emission of highlighted nodes
};

class ScenePass {
public:
    static std::optional<ScenePass> create(std::string* error);

    // Sends the list's instances to the GPU; once per list, before the draws below.
    void upload(const DrawList& list);

    void draw(const DrawList& list, const SceneFrame& frame, MeshCache& meshes, TextureCache& textures);
    // Only highlighted batches, as white triangles into a mask (no depth test).
    void drawHighlightMask(const DrawList& list, const Matrix4& viewProjection, MeshCache& meshes);
    // Every batch's triangle edges, depth-tested against what was drawn.
    void drawWireframe(const DrawList& list, const Matrix4& viewProjection, MeshCache& meshes, const Vector4& color);

private:
    ScenePass() = default;
    // The material's program, in use, with this frame's camera and lights; nullptr when it does not build.
    SceneProgram* use(const SceneProgramKey& key, const SceneFrame& frame);
    void setFrame(SceneProgram& program, const SceneFrame& frame) const;
    void pointInstancesAt(std::uint32_t firstInstance) const;
    void setMaterial(const SceneUniforms& uniforms, const Material& material, GLuint diffuseMap, GLuint emissionMap) const;
    void drawImpostors(const DrawBatch& batch, const SceneFrame& frame, TextureCache& textures);

    ScenePrograms programs_;
    SceneProgram* current_ = nullptr;   // the program in use while drawing
    std::uint64_t frameNumber_ = 0;     // counts draw() calls, so each program's frame uniforms are set once per frame
    GlProgramName flat_;
    GlVertexArray quad_;  // the impostor's four corners, with the instance attributes enabled
    GlBuffer quadCorners_;
    GLint flatViewProjection_ = -1;
    GLint flatColor_ = -1;
    GlBuffer instances_;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace vantiro
