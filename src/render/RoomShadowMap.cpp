/*
 * Fits an orthographic view from the key light round the whole room and draws the depth of the
 * shadow casters through it into a square depth texture. The matrix is made apart from the map:
 * create builds the program, texture and framebuffer once, and render clears and refills the
 * texture with the matrix it is handed. Whoever samples the texture has to project with that same
 * matrix, or the depths compared do not belong together.
 */
#include "render/RoomShadowMap.h"

#include "render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <limits>

namespace vantiro {
namespace {

// A surface's min and max may come in either order on an axis, so both corners are tried for both
// ends of the box.
void include(Vector3& lo, Vector3& hi, const RoomSurface& surface) {
    lo = glm::min(lo, glm::min(surface.min, surface.max));
    hi = glm::max(hi, glm::max(surface.min, surface.max));
}

}  // namespace

Matrix4 keyLightViewProjection(const Room& room) {
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(-std::numeric_limits<float>::max());
    for (const auto& surface : room.surfaces) include(lo, hi, surface);
    for (const auto& decoration : room.decorations) include(lo, hi, decoration);
    // With no surface and no decoration lo is still above hi; the identity is returned instead of
    // a matrix built from infinities.
    if (lo.x > hi.x) return Matrix4(1.0f);
    const Vector3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal reaches its corners from the centre, so the room fits whatever the
    // light's direction. A room of 4 by 3 by 12 has a diagonal of 13: radius 6.5, depths 0 to 13.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
    const Vector3 towards = glm::normalize(room.lighting.towardsKey);
    // lookAt breaks down when up is parallel to the view, so a light within about 8 degrees of
    // vertical takes z instead.
    const Vector3 up = std::abs(towards.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 view = glm::lookAt(centre + towards * radius, centre, up);
    return glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius) * view;
}

std::optional<RoomShadowMap> RoomShadowMap::create(std::string* error) {
    auto program = buildGlProgram(shaders::shadowVertex, shaders::shadowFragment, error);
    if (!program) return std::nullopt;
    RoomShadowMap map;
    map.program_ = std::move(*program);
    map.lightViewProjection_ = glGetUniformLocation(map.program_.get(), "uLightViewProjection");
    map.depth_ = makeGlTexture();
    glBindTexture(GL_TEXTURE_2D, map.depth_.get());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, kSize, kSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    map.framebuffer_ = makeGlFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth_.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        if (error) *error = "the shadow map's framebuffer is incomplete";
        return std::nullopt;
    }
    return map;
}

void RoomShadowMap::render(GLuint vertexArray, GLsizei casterIndexCount, const Matrix4& lightViewProjection) {
    GLint previous = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the depth mask: with writes off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Without casters the cleared depth of 1 remains everywhere, which the LEQUAL comparison reads
    // as lit.
    if (casterIndexCount > 0) {
        glUseProgram(program_.get());
        glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);
        // Pushed back a little so a lit face does not shadow itself.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glBindVertexArray(vertexArray);
        glDrawElements(GL_TRIANGLES, casterIndexCount, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace vantiro
