/*
 * Computes per-vertex light visibility on the GPU and captures it in a buffer through transform
 * feedback. Creation links the program and looks up its uniforms once; each bake then sizes the
 * output, draws the vertices as points and unbinds what it used. Nothing reaches a framebuffer, so
 * the caller's binding and viewport don't matter.
 */
#include "render/RoomKeyLightBake.h"

#include "render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

namespace vantiro {

std::optional<RoomKeyLightBake> RoomKeyLightBake::create(std::string* error) {
    auto program = buildGlProgram(shaders::keyBakeVertex, shaders::shadowFragment, error, "vKeyVisible");
    if (!program) return std::nullopt;
    RoomKeyLightBake made;
    made.program_ = std::move(*program);
    made.shadowMatrix_ = glGetUniformLocation(made.program_.get(), "uShadowMatrix");
    made.shadowMap_ = glGetUniformLocation(made.program_.get(), "uShadowMap");
    made.footprint_ = glGetUniformLocation(made.program_.get(), "uFootprint");
    return made;
}

void RoomKeyLightBake::bake(GLuint vertexArray, GLsizei vertexCount, GLuint shadowMap, const Matrix4& roomToShadow, float footprint,
                            GLuint output) const {
    // Storage must exist before capture begins. It takes one float per vertex, so 1000 vertices
    // need 4000 bytes; a count of zero leaves an empty buffer and draws nothing.
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, output);
    glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, static_cast<GLsizeiptr>(vertexCount) * static_cast<GLsizeiptr>(sizeof(float)), nullptr,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    if (vertexCount <= 0) return;
    glUseProgram(program_.get());
    glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, glm::value_ptr(roomToShadow));
    glUniform1i(shadowMap_, 0);
    glUniform1f(footprint_, footprint);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glBindVertexArray(vertexArray);
    // Each vertex is one point whose output is kept; none is rasterised.
    glEnable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, output);
    // The capture mode must match the draw mode, so both are GL_POINTS; triangles would break the
    // one-float-per-vertex order.
    glBeginTransformFeedback(GL_POINTS);
    glDrawArrays(GL_POINTS, 0, vertexCount);
    glEndTransformFeedback();
    // Releases the output from the capture slot, so it can afterwards be read as a vertex
    // attribute.
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glDisable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace vantiro
