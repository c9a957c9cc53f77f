/*
 * Fills a shared list of coloured vertices, uploads it whole and draws it with one call. create()
 * links the program and records the vertex layout once; the two public draws each clear and refill
 * vertices_, then pass it to draw(), which sets the uniforms and issues the call. The depth test
 * and blending are still disabled when draw() returns.
 */
#include "render/DebugOverlay.h"

#include "render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

namespace vantiro {

std::optional<DebugOverlay> DebugOverlay::create(std::string* error) {
    auto program = buildGlProgram(shaders::overlayVertex, shaders::overlayFragment, error);
    if (!program) return std::nullopt;
    DebugOverlay overlay;
    overlay.program_ = std::move(*program);
    overlay.viewProjection_ = glGetUniformLocation(overlay.program_.get(), "uViewProjection");
    overlay.pointSize_ = glGetUniformLocation(overlay.program_.get(), "uPointSize");
    overlay.roundPoints_ = glGetUniformLocation(overlay.program_.get(), "uRoundPoints");
    overlay.vertexArray_ = makeGlVertexArray();
    overlay.buffer_ = makeGlBuffer();
    // The vertex array records which buffer is bound at each glVertexAttribPointer call, so both
    // bindings must come first.
    glBindVertexArray(overlay.vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, overlay.buffer_.get());
    glEnableVertexAttribArray(attributePosition);
    glVertexAttribPointer(attributePosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(attributeColor);
    glVertexAttribPointer(attributeColor, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return overlay;
}

void DebugOverlay::draw(GLenum mode, const Matrix4& viewProjection, float pointSize, bool roundPoints) {
    if (vertices_.empty()) return;
    // Uniform calls write to the program in use, so this precedes them.
    glUseProgram(program_.get());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(pointSize_, pointSize);
    glUniform1i(roundPoints_, roundPoints);
    glBindVertexArray(vertexArray_.get());
    // The GL_ARRAY_BUFFER binding is not part of the vertex array's state, so the upload needs its
    // own bind.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
}

void DebugOverlay::drawFeaturePoints(const std::vector<Vector3>& points, const Matrix4& viewProjection, float pixelsPerPoint) {
    vertices_.clear();
    for (const auto& point : points) vertices_.push_back({point, Vector3(1.0f, 0.85f, 0.0f)});
    // At 3 pixels per point a dot is 12 pixels wide; at 0.25 the floor of 2 applies.
    draw(GL_POINTS, viewProjection, std::max(2.0f, 4.0f * pixelsPerPoint), true);
}

void DebugOverlay::drawWorldOrigin(const Matrix4& viewProjection, float pixelsPerPoint) {
    vertices_.clear();
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 end(0.0f), colour(0.0f);
        // One index picks both direction and channel: axis 1 gives an end of (0, 0.5, 0) in (0, 1,
        // 0).
        end[axis] = kAxisLength;
        colour[axis] = 1.0f;
        vertices_.push_back({Vector3(0.0f), colour});
        vertices_.push_back({end, colour});
    }
    // Line widths above 1 are optional in GL. At 3 pixels per point the wanted 6 stays 6 in a
    // range of 1 to 8, but becomes 1 in a range of 1 to 1.
    GLfloat range[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    glLineWidth(std::clamp(2.0f * pixelsPerPoint, range[0], range[1]));
    draw(GL_LINES, viewProjection, 1.0f, false);
    // Line width is context state, so later line drawing would inherit the wider value.
    glLineWidth(1.0f);
}

}  // namespace vantiro
