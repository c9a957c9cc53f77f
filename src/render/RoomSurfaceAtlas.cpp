/*
 * Bakes each face of a room's atlas layout into one texture, drawing it as two triangles with the
 * program of its pattern. create sets up the GL objects and the vertex layout once; bake then
 * sizes the texture, sorts the faces by pattern into one vertex buffer and draws one span of it
 * per pattern. Programs are built on first use and kept for later rooms. The light map has to be
 * filled before bake, which reads it while drawing.
 */
#include "render/RoomSurfaceAtlas.h"

#include "render/ShaderSources.h"
#include "render/TextureBake.h"

#include "platform/foundation/PlatformLog.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace vantiro {
namespace {

// create takes its attribute offsets from this struct and bake fills it by position, so a change
// in its fields or their order must be followed in both.
struct BakeVertex {
    Vector2 texel{0.0f};  // where it lands in the atlas
    Vector2 uv{0.0f};     // the pattern's coordinate, metres
    Vector2 lightUv{0.0f};
    Vector3 base{1.0f};
    Vector3 accent{1.0f};
};

}  // namespace

std::optional<RoomSurfaceAtlas> RoomSurfaceAtlas::create(std::string* error) {
    RoomSurfaceAtlas atlas;
    // The plain pattern up front, so a bake program that does not build fails here, not at a room's load.
    if (!atlas.programFor(RoomPattern::plain)) {
        if (error) *error = "the surface atlas's bake program does not build";
        return std::nullopt;
    }
    atlas.texture_ = makeGlTexture();
    atlas.framebuffer_ = makeGlFramebuffer();
    atlas.vertexArray_ = makeGlVertexArray();
    atlas.vertices_ = makeGlBuffer();
    // The vertex array remembers the buffer bound when each attribute is pointed, so bake only has
    // to refill that buffer and bind the array.
    glBindVertexArray(atlas.vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, atlas.vertices_.get());
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(BakeVertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(BakeVertex, texel));
    attribute(1, 2, offsetof(BakeVertex, uv));
    attribute(2, 2, offsetof(BakeVertex, lightUv));
    attribute(3, 3, offsetof(BakeVertex, base));
    attribute(4, 3, offsetof(BakeVertex, accent));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return atlas;
}

// Returns the cached program, or builds it. A failed build leaves the slot empty, so the next bake
// that needs the pattern tries and logs again. The pointer leads into programs_, so it must not be
// kept across a move of the atlas.
const RoomSurfaceAtlas::BakeProgram* RoomSurfaceAtlas::programFor(RoomPattern pattern) {
    auto& slot = programs_[static_cast<std::size_t>(pattern)];
    if (slot) return &*slot;
    std::string error;
    const std::string fragment = shaders::atlasBakeFragment(static_cast<int>(pattern));
    auto built = buildGlProgram(shaders::atlasBakeVertex, fragment.c_str(), &error);
    if (!built) {
        platformLog("RoomSurfaceAtlas", "pattern " + std::to_string(static_cast<int>(pattern)) + " is not baked: " + error);
        return nullptr;
    }
    BakeProgram made;
    made.program = std::move(*built);
    made.atlasSize = glGetUniformLocation(made.program.get(), "uAtlasSize");
    made.lightMap = glGetUniformLocation(made.program.get(), "uLightMap");
    slot = std::move(made);
    return &*slot;
}

void RoomSurfaceAtlas::bake(const RoomAtlasLayout& layout, GLuint lightMap) {
    // Linear 8 bits holding the pattern's square root (see atlasBakeFragment).
    // Nearest: the texels are about a pixel's size at a metre, and a hashed
    // pattern's cells are whole texels.
    allocateNearestTexture(texture_.get(), GL_RGBA8, GL_RGBA, layout.width, layout.height);
    if (layout.faces.empty()) return;
    // Named so that it lives until the function ends; an unnamed temporary would be destroyed
    // before the draws.
    const TextureBakeScope scope(framebuffer_.get(), texture_.get(), layout.width, layout.height, "RoomSurfaceAtlas",
                                 "the surface atlas's framebuffer is incomplete; the room's faces are drawn black");
    // Faces in pattern order, so each pattern's program draws its faces at once.
    std::vector<BakeVertex> vertices;
    vertices.reserve(layout.faces.size() * 6);
    std::array<std::vector<std::size_t>, kRoomPatternCount> byPattern;
    for (std::size_t i = 0; i < layout.faces.size(); ++i) byPattern[static_cast<std::size_t>(layout.faces[i].pattern)].push_back(i);
    std::array<std::pair<GLint, GLsizei>, kRoomPatternCount> spans{};
    for (std::size_t p = 0; p < kRoomPatternCount; ++p) {
        // Spans lie end to end in the buffer: two plain faces and three wood ones give plain first
        // 0, count 12 and wood first 12, count 18.
        spans[p].first = static_cast<GLint>(vertices.size());
        for (const std::size_t i : byPattern[p]) {
            const RoomAtlasFace& face = layout.faces[i];
            // The two triangles share the diagonal from corner 0 to corner 2, so a face's corners
            // must run round its edge in order.
            for (const std::size_t c : {0u, 1u, 2u, 0u, 2u, 3u}) {
                vertices.push_back({face.texels[c], face.uv[c], face.lightUv[c], face.base, face.accent});
            }
        }
        spans[p].second = static_cast<GLsizei>(vertices.size()) - spans[p].first;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakeVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lightMap);
    glBindVertexArray(vertexArray_.get());
    for (std::size_t p = 0; p < kRoomPatternCount; ++p) {
        // Skipping empty spans also keeps patterns the room does not use from being compiled.
        if (spans[p].second == 0) continue;
        const BakeProgram* program = programFor(static_cast<RoomPattern>(p));
        // One pattern that does not build costs only its own faces; the others are still baked.
        if (!program) continue;
        glUseProgram(program->program.get());
        glUniform2f(program->atlasSize, static_cast<float>(layout.width), static_cast<float>(layout.height));
        glUniform1i(program->lightMap, 0);
        glDrawArrays(GL_TRIANGLES, spans[p].first, spans[p].second);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace vantiro
