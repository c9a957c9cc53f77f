/*
 * Draws an outline around highlighted nodes in three steps, each reading the texture that the
 * previous one wrote. The silhouettes go into `mask_`, a horizontal pass widens them into
 * `widened_`, and a last pass steps vertically through that result while blending the colour over
 * the target. Both textures take the target's size, so one texel is one pixel throughout.
 */
#include "render/HighlightPass.h"

#include "render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace vantiro {

// Both programs are built before the pass exists, so a failure leaves no half-made pass, and a
// first program already built is deleted by its handle.
std::optional<HighlightPass> HighlightPass::create(std::string* error) {
    auto dilate = buildGlProgram(shaders::fullScreenVertex, shaders::dilateFragment, error);
    if (!dilate) return std::nullopt;
    auto outline = buildGlProgram(shaders::fullScreenVertex, shaders::outlineFragment, error);
    if (!outline) return std::nullopt;
    HighlightPass pass;
    pass.dilate_ = std::move(*dilate);
    pass.outline_ = std::move(*outline);
    pass.dilateMask_ = glGetUniformLocation(pass.dilate_.get(), "uMask");
    pass.dilateStep_ = glGetUniformLocation(pass.dilate_.get(), "uStep");
    pass.dilateRadius_ = glGetUniformLocation(pass.dilate_.get(), "uRadius");
    pass.outlineDilated_ = glGetUniformLocation(pass.outline_.get(), "uDilated");
    pass.outlineMask_ = glGetUniformLocation(pass.outline_.get(), "uMask");
    pass.outlineStep_ = glGetUniformLocation(pass.outline_.get(), "uStep");
    pass.outlineRadius_ = glGetUniformLocation(pass.outline_.get(), "uRadius");
    pass.outlineColor_ = glGetUniformLocation(pass.outline_.get(), "uColor");
    return pass;
}

void HighlightPass::drawOutline(const DrawList& list, const Matrix4& viewProjection, const HighlightStyle& style, float pixelsPerPoint,
                                ScenePass& scene, MeshCache& meshes, RenderTarget& target) {
    const int width = target.width(), height = target.height();
    // Points become whole pixels: a width of 2 at 3 pixels per point gives 6, 0.1 rounds to 0 and
    // draws nothing, and 30 would give 90 but stops at 64.
    const int radius = std::clamp(static_cast<int>(std::lround(style.width * pixelsPerPoint)), 0, 64);
    if (radius == 0 || !mask_.bind(width, height)) return;
    // Zero means "not highlighted", so the mask must start empty or old silhouettes would be
    // widened too.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    scene.drawHighlightMask(list, viewProjection, meshes);

    if (!widened_.bind(width, height)) return;
    glDisable(GL_DEPTH_TEST);
    // `widened_` is not cleared; the triangle has to overwrite every pixel, which blending would
    // prevent.
    glDisable(GL_BLEND);
    glUseProgram(dilate_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mask_.texture());
    glUniform1i(dilateMask_, 0);
    // One texel sideways; the vertical half of the widening uses the step set for the outline
    // program.
    glUniform2f(dilateStep_, 1.0f / static_cast<float>(width), 0.0f);
    glUniform1i(dilateRadius_, radius);
    drawFullScreenTriangle();

    if (!target.bind(width, height)) return;
    glUseProgram(outline_.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, widened_.texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mask_.texture());
    glUniform1i(outlineDilated_, 0);
    glUniform1i(outlineMask_, 1);
    glUniform2f(outlineStep_, 0.0f, 1.0f / static_cast<float>(height));
    glUniform1i(outlineRadius_, radius);
    glUniform4fv(outlineColor_, 1, glm::value_ptr(style.color));
    glEnable(GL_BLEND);
    // Colour blends by the style's alpha, but the alpha channel uses GL_ONE so an opaque target
    // stays opaque: for alpha 0.5, 0.5 + 1 x 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawFullScreenTriangle();
    glDisable(GL_BLEND);
}

}  // namespace vantiro
