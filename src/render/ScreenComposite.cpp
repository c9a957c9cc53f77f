/*
 * Puts the finished AR view and the chrome layer together on the output framebuffer. present()
 * drives it all: it turns the chrome's blur regions into texture rectangles, has blur() make a
 * softened copy of the view if there are any, uploads the chrome, and lets one full-screen
 * triangle combine the three textures. The blur draws into targets of its own, so the output
 * framebuffer and viewport are bound only after it.
 */
#include "render/ScreenComposite.h"

#include "render/ShaderSources.h"

#include <algorithm>

namespace vantiro {

std::optional<ScreenComposite> ScreenComposite::create(std::string* error) {
    auto blur = buildGlProgram(shaders::fullScreenVertex, shaders::blurFragment, error);
    if (!blur) return std::nullopt;
    auto composite = buildGlProgram(shaders::fullScreenVertex, shaders::compositeFragment, error);
    if (!composite) return std::nullopt;
    ScreenComposite pass;
    pass.blur_ = std::move(*blur);
    pass.composite_ = std::move(*composite);
    pass.blurImage_ = glGetUniformLocation(pass.blur_.get(), "uImage");
    pass.blurStep_ = glGetUniformLocation(pass.blur_.get(), "uStep");
    const GLuint c = pass.composite_.get();
    pass.arView_ = glGetUniformLocation(c, "uArView");
    pass.blurred_ = glGetUniformLocation(c, "uBlurred");
    pass.chromeSampler_ = glGetUniformLocation(c, "uChrome");
    pass.hasChrome_ = glGetUniformLocation(c, "uHasChrome");
    pass.blurRects_ = glGetUniformLocation(c, "uBlurRects");
    pass.blurCount_ = glGetUniformLocation(c, "uBlurCount");
    // Just a name so far; uploadChrome() gives it storage.
    pass.chromeTexture_ = makeGlTexture();
    return pass;
}

// Blurs in two passes, across and then down, which costs far fewer samples than a square kernel of
// the same reach. Counts on present() having turned depth testing, blending and culling off.
void ScreenComposite::blur(const RenderTarget& arView, float pixelsPerPoint) {
    const int width = arView.width(), height = arView.height();
    // With pixelsPerPoint 2 the taps lie 6 pixels apart; the minimum keeps them at least one pixel
    // apart in small views.
    const float tap = std::max(1.0f, 3.0f * pixelsPerPoint);  // nine taps each side: about 12 points
    glUseProgram(blur_.get());
    glUniform1i(blurImage_, 0);
    glActiveTexture(GL_TEXTURE0);
    if (!across_.bind(width, height)) return;
    glBindTexture(GL_TEXTURE_2D, arView.texture());
    glUniform2f(blurStep_, tap / static_cast<float>(width), 0.0f);
    drawFullScreenTriangle();
    // The target changes before across_ is sampled, as a texture must not be read while it is
    // being drawn into.
    if (!blurredTarget_.bind(width, height)) return;
    glBindTexture(GL_TEXTURE_2D, across_.texture());
    glUniform2f(blurStep_, 0.0f, tap / static_cast<float>(height));
    drawFullScreenTriangle();
}

void ScreenComposite::uploadChrome(const Image& image) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, chromeTexture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is allocated anew only when the size differs; otherwise the pixels are replaced in
    // place. The filters belong to the texture object and so are set only here; without them the
    // default minifying filter would expect mipmaps that do not exist.
    if (image.width != chromeWidth_ || image.height != chromeHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        chromeWidth_ = image.width;
        chromeHeight_ = image.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    }
}

void ScreenComposite::present(const RenderTarget& arView, const ChromeOverlay& chrome, GLuint framebuffer, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const Image* layer = chrome.premultiplied;
    // The pixel buffer must hold four bytes per pixel, 20000 for 100 x 50, or the upload would
    // read past its end.
    const bool hasChrome = layer && !layer->empty() &&
                           layer->pixels.size() >= static_cast<std::size_t>(layer->width) * static_cast<std::size_t>(layer->height) * 4;
    float rects[4 * kMaxBlurRegions] = {};
    int count = 0;
    if (hasChrome) {
        const float lw = static_cast<float>(layer->width), lh = static_cast<float>(layer->height);
        for (const auto& region : chrome.blurRegions) {
            // Empty regions take up no slot, and those beyond kMaxBlurRegions are left out.
            if (count == kMaxBlurRegions || region.width <= 0 || region.height <= 0) continue;
            // Texture coordinates run bottom to top.
            float* r = rects + 4 * count++;
            // Stored as left, bottom, right, top. In a layer 800 high, a region at y 600 with
            // height 200 gets bottom 1 - 800/800 = 0 and top 1 - 600/800 = 0.25.
            r[0] = static_cast<float>(region.x) / lw;
            r[1] = 1.0f - static_cast<float>(region.y + region.height) / lh;
            r[2] = static_cast<float>(region.x + region.width) / lw;
            r[3] = 1.0f - static_cast<float>(region.y) / lh;
        }
        if (count > 0) blur(arView, static_cast<float>(arView.height()) / 844.0f);
        uploadChrome(*layer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glUseProgram(composite_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, arView.texture());
    glActiveTexture(GL_TEXTURE1);
    // Without regions nothing was blurred, so the sharp view stands in to keep a valid texture on
    // this unit.
    glBindTexture(GL_TEXTURE_2D, count > 0 ? blurredTarget_.texture() : arView.texture());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, chromeTexture_.get());
    glUniform1i(arView_, 0);
    glUniform1i(blurred_, 1);
    glUniform1i(chromeSampler_, 2);
    glUniform1i(hasChrome_, hasChrome);
    // The whole array is sent, with zeros in unused slots; blurCount_ gives the number filled.
    glUniform4fv(blurRects_, kMaxBlurRegions, rects);
    glUniform1i(blurCount_, count);
    drawFullScreenTriangle();
}

}  // namespace vantiro
