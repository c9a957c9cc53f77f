// The developer view's overlays: the session's feature points as small
// yellow dots and the world origin's axes as red (x), green (y) and blue (z)
// lines, drawn over everything. (The wireframe is the scene pass's.)
#pragma once

#include "render/GlProgram.h"

#include "platform/foundation/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace vantiro {

class DebugOverlay {
public:
    static constexpr float kAxisLength = 0.5f;  // metres

    static std::optional<DebugOverlay> create(std::string* error);

    // World-space points, `pixelsPerPoint` sizes the dots.
    void drawFeaturePoints(const std::vector<Vector3>& points, const Matrix4& viewProjection, float pixelsPerPoint);
    void drawWorldOrigin(const Matrix4& viewProjection, float pixelsPerPoint);

private:
    struct Vertex {
        Vector3 position;
        Vector3 color;
    };
    DebugOverlay() = default;
    void draw(GLenum mode, const Matrix4& viewProjection, float pointSize, bool roundPoints);

    GlProgramName program_;
    GLint viewProjection_ = -1, pointSize_ = -1, roundPoints_ = -1;
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    std::vector<Vertex> vertices_;  // reused every frame
};

}  // namespace vantiro
