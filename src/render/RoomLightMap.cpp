/*
 * Draws each laid-out face as two triangles into a single-channel texture, placed by its texel
 * coordinates while its room position is carried along for the shadow lookup. Creation builds the
 * program and records the vertex format once; each bake then resizes the texture, clears it to lit
 * and refills the same vertex buffer, so it can be run again with another layout.
 */
#include "render/RoomLightMap.h"

#include "render/ShaderSources.h"
#include "render/TextureBake.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <vector>

namespace vantiro {
namespace {

struct BakeVertex {
    Vector3 position{0.0f};  // room coordinates
    Vector2 texel{0.0f};     // where it lands in the map
};

}  // namespace

std::optional<RoomLightMap> RoomLightMap::create(std::string* error) {
    auto program = buildGlProgram(shaders::lightMapVertex, shaders::lightMapFragment, error);
    if (!program) return std::nullopt;
    RoomLightMap map;
    map.program_ = std::move(*program);
    map.shadowMatrix_ = glGetUniformLocation(map.program_.get(), "uShadowMatrix");
    map.shadowMap_ = glGetUniformLocation(map.program_.get(), "uShadowMap");
    map.mapSize_ = glGetUniformLocation(map.program_.get(), "uMapSize");
    map.texture_ = makeGlTexture();
    map.framebuffer_ = makeGlFramebuffer();
    map.vertexArray_ = makeGlVertexArray();
    map.vertices_ = makeGlBuffer();
    // The attribute pointers capture whichever buffer is bound to GL_ARRAY_BUFFER, so the buffer
    // is bound first. It has no storage yet; bake fills it under the same name, which keeps the
    // pointers valid.
    glBindVertexArray(map.vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, map.vertices_.get());
    glEnableVertexAttribArray(attributePosition);
    glVertexAttribPointer(attributePosition, 3, GL_FLOAT, GL_FALSE, sizeof(BakeVertex), reinterpret_cast<const void*>(offsetof(BakeVertex, position)));
    glEnableVertexAttribArray(attributeTexcoord);
    glVertexAttribPointer(attributeTexcoord, 2, GL_FLOAT, GL_FALSE, sizeof(BakeVertex), reinterpret_cast<const void*>(offsetof(BakeVertex, texel)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return map;
}

void RoomLightMap::bake(const RoomLightMapLayout& layout, GLuint shadowMap, const Matrix4& roomToShadow) {
    // Nearest: a filtered tap (four fetches and their weights) cost a
    // software rasteriser as much as the shadow map's comparison did; the
    // texels are small enough to be smooth on screen.
    allocateNearestTexture(texture_.get(), GL_R8, GL_RED, layout.width, layout.height);
    // Comes after the allocation, because an attachment without storage would leave the
    // framebuffer incomplete.
    const TextureBakeScope scope(framebuffer_.get(), texture_.get(), layout.width, layout.height, "RoomLightMap",
                                 "the light map's framebuffer is incomplete; the room is drawn without shadows");
    // 1 means lit, so gaps between faces and the corner texels reserved by the layout cast no
    // shadow. With no faces the layout is 2 x 2 and this clear is the whole bake.
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!layout.faces.empty()) {
        std::vector<BakeVertex> vertices;
        vertices.reserve(layout.faces.size() * 6);
        for (const RoomLightMapFace& face : layout.faces) {
            // Corners run round the rectangle, so both triangles share the diagonal from 0 to 2;
            // two faces give 12 vertices.
            for (const std::size_t c : {0u, 1u, 2u, 0u, 2u, 3u}) vertices.push_back({face.corners[c], face.texels[c]});
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakeVertex)), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // Uniform calls act on the program in use, so this precedes them.
        glUseProgram(program_.get());
        glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, glm::value_ptr(roomToShadow));
        // Sampler value 0 matches GL_TEXTURE0, where the shadow map is bound below.
        glUniform1i(shadowMap_, 0);
        glUniform2f(mapSize_, static_cast<float>(layout.width), static_cast<float>(layout.height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glBindVertexArray(vertexArray_.get());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

}  // namespace vantiro
