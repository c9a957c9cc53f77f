// Drawing into a texture once, when a room loads (its light map and its
// surface atlas): the texture's storage, and a scope that points drawing at
// it and gives the caller's framebuffer and viewport back afterwards.
#pragma once

#include "platform/foundation/PlatformLog.h"

#include <GLES3/gl3.h>

#include <string>

namespace vantiro {

// Nearest filtering: one fetch per pixel, which a software rasteriser pays
// for as much as for the shading itself; clamped at the edges.
inline void allocateNearestTexture(GLuint texture, GLint internalFormat, GLenum format, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

class TextureBakeScope {
public:
    // Logs `whenIncomplete` under `who` if the framebuffer cannot take the texture.
    TextureBakeScope(GLuint framebuffer, GLuint texture, int width, int height, const char* who, const std::string& whenIncomplete) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) platformLog(who, whenIncomplete);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
    }
    ~TextureBakeScope() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }
    TextureBakeScope(const TextureBakeScope&) = delete;
    TextureBakeScope& operator=(const TextureBakeScope&) = delete;

private:
    GLint previous_ = 0;
    GLint viewport_[4] = {0, 0, 0, 0};
};

}  // namespace vantiro
