/*
 * Makes and deletes OpenGL names and turns a pair of GLSL sources into a linked program. The
 * delete functions are the template arguments of the GlName handles, and the make functions put a
 * fresh name straight into such a handle. buildGlProgram compiles the vertex stage, then the
 * fragment stage, and links them, stopping at the first step that fails. These calls, the
 * deletions made by handle destructors included, need a current context.
 */
#include "render/GlProgram.h"

#include "platform/foundation/PlatformLog.h"

#include <vector>

namespace vantiro {

void deleteGlBuffer(GLuint name) { glDeleteBuffers(1, &name); }
void deleteGlTexture(GLuint name) { glDeleteTextures(1, &name); }
void deleteGlVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
void deleteGlFramebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
void deleteGlRenderbuffer(GLuint name) { glDeleteRenderbuffers(1, &name); }
void deleteGlProgram(GLuint name) { glDeleteProgram(name); }

GlBuffer makeGlBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}

GlTexture makeGlTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}

GlFramebuffer makeGlFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GlFramebuffer(name);
}

GlVertexArray makeGlVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}

namespace {

// The shader comes back as a bare name that no handle owns, so the caller must delete it. On
// failure it is deleted here.
std::optional<GLuint> compileShader(GLenum stage, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so log.data() is a terminated string even when the driver reports a
    // log length of 0.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return std::nullopt;
}

}  // namespace

std::optional<GlProgramName> buildGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                                            const char* feedbackVarying) {
    const auto vertex = compileShader(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return std::nullopt;
    const auto fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        // Nothing else would free the vertex shader on this path.
        glDeleteShader(*vertex);
        return std::nullopt;
    }
    GlProgramName program(glCreateProgram());
    glAttachShader(program.get(), *vertex);
    glAttachShader(program.get(), *fragment);
    // Captured outputs take effect at the next link, so this has to come before glLinkProgram.
    if (feedbackVarying) glTransformFeedbackVaryings(program.get(), 1, &feedbackVarying, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program.get());
    // Attached shaders are only marked for deletion here and go when the program does, whether or
    // not the link worked.
    glDeleteShader(*vertex);
    glDeleteShader(*fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    GLint length = 0;
    glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program.get(), static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    platformLog("buildGlProgram()", error ? *error : "link failed");
    return std::nullopt;
}

void drawFullScreenTriangle() { glDrawArrays(GL_TRIANGLES, 0, 3); }

}  // namespace vantiro
