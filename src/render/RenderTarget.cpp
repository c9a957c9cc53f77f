/*
 * Rebuilds the GL objects only when the requested size differs from the stored one or no
 * framebuffer is held; otherwise a bind just sets the framebuffer and viewport. The size is stored
 * after the completeness check, so a failed build is never taken for a usable one. The read-back
 * is a free function that works on a framebuffer name and turns the rows over in memory.
 */
#include "render/RenderTarget.h"

#include "platform/foundation/PlatformLog.h"

#include <algorithm>
#include <cstring>

namespace vantiro {

bool RenderTarget::bind(int width, int height) {
    // A refused size leaves the existing buffers and GL bindings untouched.
    if (width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_ || !framebuffer_) {
        framebuffer_ = makeGlFramebuffer();
        // glTexStorage2D fixes a texture's size for good, so a new size needs a new texture.
        color_ = makeGlTexture();
        glBindTexture(GL_TEXTURE_2D, color_.get());
        glTexStorage2D(GL_TEXTURE_2D, 1, format_, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
        if (withDepth_) {
            GLuint name = 0;
            glGenRenderbuffers(1, &name);
            depth_ = GlRenderbuffer(name);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            platformLog("RenderTarget::bind()", "incomplete framebuffer");
            // With no framebuffer held, the next call rebuilds even at the same size.
            framebuffer_.reset();
            width_ = height_ = 0;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, width, height);
    return true;
}

Image readFramebuffer(GLuint framebuffer, int width, int height) {
    // A zero or negative side is clamped to 0, and an empty image returns before GL is called.
    Image image(std::max(width, 0), std::max(height, 0));
    if (image.empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run bottom to top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // With a height of 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = image.pixel(0, y);
        std::uint8_t* bottom = image.pixel(0, height - 1 - y);
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return image;
}

}  // namespace vantiro
