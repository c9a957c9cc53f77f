// An offscreen framebuffer: one colour texture (sampled by later passes) and
// optionally a depth buffer, remade when the size changes; and the
// read-back of a framebuffer into an Image.
#pragma once

#include "render/GlProgram.h"

#include "platform/foundation/Image.h"

namespace vantiro {

class RenderTarget {
public:
    // `colorFormat`: GL_SRGB8_ALPHA8, GL_RGBA8 or GL_R8.
    RenderTarget(GLenum colorFormat, bool withDepth) : format_(colorFormat), withDepth_(withDepth) {}

    // Makes (or keeps) the buffers at this size and binds the framebuffer with the viewport set.
    bool bind(int width, int height);
    GLuint texture() const { return color_.get(); }
    GLuint framebuffer() const { return framebuffer_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLenum format_;
    bool withDepth_;
    int width_ = 0;
    int height_ = 0;
    GlFramebuffer framebuffer_;
    GlTexture color_;
    GlRenderbuffer depth_;
};

// The bound read framebuffer's pixels, top row first (as Image keeps them).
Image readFramebuffer(GLuint framebuffer, int width, int height);

}  // namespace vantiro
