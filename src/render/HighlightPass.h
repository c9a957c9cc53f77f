// The outline of the highlight technique: the highlighted nodes' silhouette
// is drawn into a mask, widened by `width` pixels (a separable max filter,
// so the cost grows with the width, not its square), and the ring between
// the widened and the original mask is blended over the AR view.
#pragma once

#include "render/DrawList.h"
#include "render/GlProgram.h"
#include "render/MeshCache.h"
#include "render/RenderTarget.h"
#include "render/ScenePass.h"
#include "render/Technique.h"

#include <optional>
#include <string>

namespace vantiro {

class HighlightPass {
public:
    static std::optional<HighlightPass> create(std::string* error);

    // Draws the outline into `target` (the AR view), whose size the masks take.
    // `pixelsPerPoint` turns the style's width (in points) into pixels.
    void drawOutline(const DrawList& list, const Matrix4& viewProjection, const HighlightStyle& style, float pixelsPerPoint,
                     ScenePass& scene, MeshCache& meshes, RenderTarget& target);

private:
    HighlightPass() = default;

    GlProgramName dilate_;
    GlProgramName outline_;
    GLint dilateMask_ = -1, dilateStep_ = -1, dilateRadius_ = -1;
    GLint outlineDilated_ = -1, outlineMask_ = -1, outlineStep_ = -1, outlineRadius_ = -1, outlineColor_ = -1;
    RenderTarget mask_{GL_R8, false};
    RenderTarget widened_{GL_R8, false};
};

}  // namespace vantiro
