// Small OpenGL ES 3 helpers: owning handles for GL names and shader programs
// built from GLSL ES 3.00 sources, with uniform locations looked up once.
#pragma once

#include <GLES3/gl3.h>

#include <optional>
#include <string>
#include <utility>

namespace vantiro {

// Owns one GL name and deletes it with `Delete`; movable, not copyable.
template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    explicit GlName(GLuint name) : name_(name) {}
    ~GlName() { reset(); }
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

void deleteGlBuffer(GLuint name);
void deleteGlTexture(GLuint name);
void deleteGlVertexArray(GLuint name);
void deleteGlFramebuffer(GLuint name);
void deleteGlRenderbuffer(GLuint name);
void deleteGlProgram(GLuint name);

using GlBuffer = GlName<deleteGlBuffer>;
using GlTexture = GlName<deleteGlTexture>;
using GlVertexArray = GlName<deleteGlVertexArray>;
using GlFramebuffer = GlName<deleteGlFramebuffer>;
using GlRenderbuffer = GlName<deleteGlRenderbuffer>;
using GlProgramName = GlName<deleteGlProgram>;

GlBuffer makeGlBuffer();
GlTexture makeGlTexture();
GlFramebuffer makeGlFramebuffer();
GlVertexArray makeGlVertexArray();

// A linked program; `error` says which stage failed and the driver's log.
// With `feedbackVarying`, that output of the vertex shader is captured by
// transform feedback (one value after another, as the vertices come).
std::optional<GlProgramName> buildGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error,
                                            const char* feedbackVarying = nullptr);

// Vertex attribute slots shared by every program, so one vertex array
// layout serves them all.
enum GlAttribute : GLuint {
    attributePosition = 0,
    attributeNormal = 1,
    attributeTexcoord = 2,
    attributeInstanceModel = 3,  // 3..6: four columns
    attributeInstanceOpacity = 7,
    attributeColor = 8,          // room and overlay vertices
    attributeExtra = 9,          // room: accent colour
    attributeKeyVisibility = 10, // room: the key light's baked visibility, 0 shadowed .. 1 lit
    attributeLightUv = 11,       // room: where the light map holds a face's visibility
    attributeAtlasUv = 12,       // room: where the surface atlas holds a face's pattern and light
};

// A full-screen triangle (no buffers: positions come from gl_VertexID).
void drawFullScreenTriangle();

}  // namespace vantiro
