// The renderer's OpenGL ES 3 implementation. One frame of the AR view:
//   1. camera pass: the room from the device pose, into an sRGB target;
//   2. the draw list of the scene (culled, batched), drawn over it with
//      a cleared depth buffer (virtual content is never hidden by the room);
//   3. the highlight outline, then the debug overlays;
// and for the screen, the composite with the chrome layer.
#pragma once

#include "render/CameraPass.h"
#include "render/DebugOverlay.h"
#include "render/DrawList.h"
#include "render/HighlightPass.h"
#include "render/MeshCache.h"
#include "render/Renderer.h"
#include "render/RenderTarget.h"
#include "render/ScenePass.h"
#include "render/ScreenComposite.h"
#include "render/Technique.h"
#include "render/TextureCache.h"

#include <memory>

namespace vantiro {

class ChromeCompositor;

class GlRenderer final : public Renderer {
public:
    static std::variant<std::unique_ptr<GlRenderer>, std::string> make(const ContentLocator& content);
    ~GlRenderer() override;

    void drawScreen(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) override;
    Image snapshot(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) override;
    Image screenshot(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) override;

    Image renderCameraImage(const Platform& platform, int pixelWidth, int pixelHeight) override;

    // Small opaque spheres as traced impostors (the default) or as meshes of lower detail.
    void setSphereImpostors(bool on) { sphereImpostors_ = on; }
    // Models small on screen as simplified meshes (the default) or always as their own.
    void setModelSimplification(bool on) { simplifyModels_ = on; }

    // The last frame's draw list and the number of geometries with GPU buffers (for tests).
    const DrawList& lastDrawList() const { return drawList_; }
    std::size_t cachedMeshCount() const { return meshes_.size(); }

private:
    GlRenderer(ContentLocator content, CameraPass camera, ScenePass scene, HighlightPass highlight, DebugOverlay overlay,
               ScreenComposite composite);
    bool renderArView(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight);
    void renderCamera(const Platform& platform, bool grain);
    void present(const Platform& platform, GLuint framebuffer, int pixelWidth, int pixelHeight);
    const HighlightStyle* highlightFor(const SceneViewOptions& options);

    CameraPass camera_;
    ScenePass scene_;
    HighlightPass highlight_;
    DebugOverlay overlay_;
    ScreenComposite composite_;
    ChromeOverlay chromeOverlay_;  // kept between frames so its list allocates once
    TextureCache textures_;
    MeshCache meshes_;
    DrawList drawList_;
    RenderTarget arView_{GL_SRGB8_ALPHA8, true};
    RenderTarget screen_{GL_RGBA8, false};
    RenderTarget cameraImage_{GL_SRGB8_ALPHA8, true};
    std::vector<Vector3> featurePoints_;  // reused every frame
    // The parsed highlight style and the technique it came from.
    std::optional<nlohmann::json> techniqueSource_;
    std::optional<HighlightStyle> highlightStyle_;
    std::unique_ptr<ChromeCompositor> chrome_;
    bool sphereImpostors_ = true;
    bool simplifyModels_ = true;
};

}  // namespace vantiro
