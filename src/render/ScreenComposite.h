// The last pass: the AR view (an sRGB texture) onto the screen's
// framebuffer, blurred inside the chrome's blur regions, with the chrome's
// premultiplied layer on top. Without a chrome layer it just presents the
// AR view.
#pragma once

#include "render/GlProgram.h"
#include "render/RenderTarget.h"

#include "platform/foundation/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace vantiro {

// A rectangle in layer pixels, origin at the top left.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct ChromeOverlay {
    const Image* premultiplied = nullptr;  // top row first; null: no chrome
    std::vector<ScreenRect> blurRegions;
};

class ScreenComposite {
public:
    static constexpr int kMaxBlurRegions = 8;

    static std::optional<ScreenComposite> create(std::string* error);

    // Draws into `framebuffer` (0 is the window's), `width` x `height` pixels.
    void present(const RenderTarget& arView, const ChromeOverlay& chrome, GLuint framebuffer, int width, int height);

private:
    ScreenComposite() = default;
    void blur(const RenderTarget& arView, float pixelsPerPoint);
    void uploadChrome(const Image& image);

    GlProgramName blur_;
    GlProgramName composite_;
    GLint blurImage_ = -1, blurStep_ = -1;
    GLint arView_ = -1, blurred_ = -1, chromeSampler_ = -1, hasChrome_ = -1, blurRects_ = -1, blurCount_ = -1;
    RenderTarget across_{GL_SRGB8_ALPHA8, false};
    RenderTarget blurredTarget_{GL_SRGB8_ALPHA8, false};
    GlTexture chromeTexture_;
    int chromeWidth_ = 0, chromeHeight_ = 0;
};

}  // namespace vantiro
