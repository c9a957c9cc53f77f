/*
 * Draws the AR view into an offscreen target and composes it with the chrome for the screen.
 * renderArView runs the passes in a fixed order over one draw list: camera image, scene,
 * wireframe, highlight outline, debug overlays. drawScreen, snapshot and screenshot all start from
 * it and differ in whether chrome is added and where the result goes. renderCameraImage runs the
 * camera pass alone, in a target of its own. A renderer comes from make, which needs a current
 * OpenGL ES 3 context and returns a message if a pass cannot be built.
 */
#include "render/GlRenderer.h"

#include "platform/Platform.h"
#include "platform/foundation/PlatformLog.h"

#include "render/DebugDrawing.h"
#include "render/chrome/ChromeCompositor.h"

#include <cstring>

namespace vantiro {
namespace {

// Pixel heights are divided by this to get pixels per point: an image 1688 pixels high gives 2.
constexpr float kScreenHeightPoints = 844.0f;
const Vector4 kWireframeColor{0.9f, 0.9f, 0.9f, 1.0f};

// How much the torch lights the room: its level while on; in automatic mode
// it comes on when the room is too dark to track.
float torchLight(const DeviceServices& services, float lightLevel) {
    // No torch, or one switched off, adds nothing. In automatic mode a light level exactly at
    // kDarkLightLevel still counts as bright enough; only below it does the torch's level apply.
    const TorchDevice* torch = services.torch.get();
    if (!torch || !torch->hasTorch()) return 0.0f;
    const TorchMode mode = torch->torchMode();
    if (mode == TorchMode::off) return 0.0f;
    if (mode == TorchMode::automatic && lightLevel >= SimulatedARSession::kDarkLightLevel) return 0.0f;
    return torch->torchLevel();
}

// Puts the pass's name before the message its create left in `error`, so "link: x" from the scene
// pass becomes "scene pass: link: x", and logs the result. The caller then returns that same
// string.
template <typename Pass>
bool take(std::optional<Pass>& pass, std::string& error, const char* what) {
    if (pass) return true;
    error = std::string(what) + ": " + error;
    platformLog("Renderer::create()", error);
    return false;
}

}  // namespace

std::variant<std::unique_ptr<Renderer>, std::string> Renderer::create(const ContentLocator& content) {
    auto made = GlRenderer::make(content);
    // The two variants hold different pointer types, so the result is unpacked and the GlRenderer
    // pointer converted to its base rather than returned as it is.
    if (auto* message = std::get_if<std::string>(&made)) return *message;
    return std::unique_ptr<Renderer>(std::move(std::get<std::unique_ptr<GlRenderer>>(made)));
}

std::variant<std::unique_ptr<GlRenderer>, std::string> GlRenderer::make(const ContentLocator& content) {
    // glGetString gives null when no context is current, so this is settled before other GL calls
    // are made.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return std::string("no current OpenGL context");
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    // Both tests are needed: a desktop OpenGL 4 context passes the number but lacks "OpenGL ES" in
    // its version string.
    if (major < 3 || !std::strstr(version, "OpenGL ES")) return std::string("an OpenGL ES 3 context is needed, not \"") + version + "\"";
    std::string error;
    auto camera = CameraPass::create(&error);
    if (!take(camera, error, "camera pass")) return error;
    auto scene = ScenePass::create(&error);
    if (!take(scene, error, "scene pass")) return error;
    auto highlight = HighlightPass::create(&error);
    if (!take(highlight, error, "highlight pass")) return error;
    auto overlay = DebugOverlay::create(&error);
    if (!take(overlay, error, "debug overlay")) return error;
    auto composite = ScreenComposite::create(&error);
    if (!take(composite, error, "screen composite")) return error;
    // Reached only with all five passes built. An early return above destroys the ones already
    // made along with their optionals.
    return std::unique_ptr<GlRenderer>(new GlRenderer(content, std::move(*camera), std::move(*scene), std::move(*highlight),
                                                      std::move(*overlay), std::move(*composite)));
}

GlRenderer::GlRenderer(ContentLocator content, CameraPass camera, ScenePass scene, HighlightPass highlight, DebugOverlay overlay,
                       ScreenComposite composite)
    : camera_(std::move(camera)),
      scene_(std::move(scene)),
      highlight_(std::move(highlight)),
      overlay_(std::move(overlay)),
      composite_(std::move(composite)),
      textures_(content),
      chrome_(std::make_unique<ChromeCompositor>(content)) {}

// Defined here, where ChromeCompositor is a complete type, because destroying the compositor that
// chrome_ owns needs it.
GlRenderer::~GlRenderer() = default;

// Null means no highlighting this frame, either because no technique is set or because it did not
// parse. The pointer refers to highlightStyle_, so it holds only until a call with a different
// technique.
const HighlightStyle* GlRenderer::highlightFor(const SceneViewOptions& options) {
    if (!options.technique) return nullptr;
    // Parsed once per technique, not per frame.
    if (!techniqueSource_ || *techniqueSource_ != *options.technique) {
        // Stored before parsing, so a technique that fails to parse is remembered too and not
        // tried again every frame.
        techniqueSource_ = options.technique;
        highlightStyle_ = parseHighlightStyle(*options.technique);
    }
    return highlightStyle_ ? &*highlightStyle_ : nullptr;
}

// Draws into whatever framebuffer is bound, so callers bind their target first.
void GlRenderer::renderCamera(const Platform& platform, bool grain) {
    const SimulatedARSession& session = platform.simulation();
    CameraShot shot;
    shot.devicePose = session.devicePose();
    // Face tracking films with the front camera, out of the screen (as the
    // platform turns the scene's point of view).
    if (session.configurationKind() == ARConfigurationKind::faceTracking) {
        // Multiplied on the right, the half turn is about the device's own y axis: a camera
        // looking along its -z then looks along its +z, wherever the device points.
        shot.devicePose = shot.devicePose * glm::rotate(Matrix4(1.0f), glm::pi<float>(), Vector3(0, 1, 0));
    }
    shot.projection = platform.viewport().projection();
    shot.lightLevel = session.lightLevel();
    shot.torch = torchLight(platform.services(), session.lightLevel());
    shot.grain = grain;
    shot.frameTime = platform.runLoop().now();
    camera_.draw(session.room(), shot);
}

bool GlRenderer::renderArView(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) {
    // Asked first: the session's frame may run a capture hook that renders
    // the camera image (renderCameraImage), which must not land mid-frame.
    const DebugDrawing debug = debugDrawingFor(options.debugOptions);
    // Emptied first, so a session without a current frame yields no dots instead of the previous
    // frame's.
    featurePoints_.clear();
    if (debug.featurePoints) {
        if (auto current = platform.simulation().currentFrame()) featurePoints_ = std::move(current->rawFeaturePoints);
    }
    if (!arView_.bind(pixelWidth, pixelHeight)) {
        platformLog("GlRenderer::renderArView()", "cannot make a " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) + " view");
        return false;
    }
    renderCamera(platform, options.rendersCameraGrain);
    // llvmpipe shades what it was given only when flushed: its threads draw
    // the room while this thread goes on with the scene's vertices.
    glFlush();
    // Only depth is cleared: the camera image stays as the backdrop, and no depth left in the
    // target can hide a node.
    glClear(GL_DEPTH_BUFFER_BIT);

    const Matrix4 camera = platform.scene().cameraTransform();
    const Matrix4 view = glm::inverse(camera);
    const Matrix4 projection = platform.viewport().projection();
    const Matrix4 viewProjection = projection * view;
    const HighlightStyle* style = highlightFor(options);
    // Without a style the mask is 0, which matches no node. The real pixel height matters because
    // it sets mesh detail: a sphere 10 pixels in radius gets detail 1 from sphereDetailFor, but at
    // twice the height it is 20 pixels and gets 0.
    drawList_.build(*platform.scene().rootNode(), view, projection,
                    {style ? style->categoryBitMask : 0u, true, static_cast<float>(pixelHeight), sphereImpostors_, simplifyModels_});
    // Batches refer to instances by index, so the upload follows build, and the list must stay
    // unchanged until the outline, the last pass to use it, is done.
    scene_.upload(drawList_);

    SceneFrame frame;
    frame.view = view;
    frame.projection = projection;
    frame.viewProjection = viewProjection;
    // The fourth column of the camera-to-world matrix is the camera's position in the world.
    frame.cameraPosition = Vector3(camera[3]);
    frame.lights = sceneLights(options.autoenablesDefaultLighting, options.automaticallyUpdatesLighting, platform.simulation().lightLevel(), camera);
    if (style) frame.highlightGlow = Vector3(style->color) * style->glow;
    scene_.draw(drawList_, frame, meshes_, textures_);
    if (debug.wireframe) scene_.drawWireframe(drawList_, viewProjection, meshes_, kWireframeColor);

    const float pixelsPerPoint = static_cast<float>(pixelHeight) / kScreenHeightPoints;
    // Batches hold only nodes that survived culling, so a highlighted node out of view does not
    // cost an outline pass.
    const bool anyHighlighted =
        std::any_of(drawList_.batches().begin(), drawList_.batches().end(), [](const DrawBatch& batch) { return batch.highlighted; });
    if (style && style->outline && anyHighlighted) {
        highlight_.drawOutline(drawList_, viewProjection, *style, pixelsPerPoint, scene_, meshes_, arView_);
    }
    // The overlays come after the scene and the outline so that they lie on top of both.
    if (debug.worldOrigin) overlay_.drawWorldOrigin(viewProjection, pixelsPerPoint);
    if (debug.featurePoints) overlay_.drawFeaturePoints(featurePoints_, viewProjection, pixelsPerPoint);
    // Swept only after the last pass that takes the mesh and texture caches.
    meshes_.sweep();
    textures_.sweep();
    return true;
}

void GlRenderer::present(const Platform& platform, GLuint framebuffer, int pixelWidth, int pixelHeight) {
    chromeOverlay_.premultiplied = nullptr;
    chromeOverlay_.blurRegions.clear();
    chrome_->setWebPage(platform.services().webView.get());
    // The compositor's own layer, reused from frame to frame: no copy of the screen per frame.
    const ChromeLayer& layer = chrome_->render(platform.chrome(), static_cast<float>(pixelHeight) / kScreenHeightPoints);
    // Borrowed, not copied: the pointer is into the compositor's layer, so composite_.present has
    // to run before the compositor renders again.
    chromeOverlay_.premultiplied = &layer.pixels;
    for (const auto& region : layer.blurRegions) chromeOverlay_.blurRegions.push_back({region.x, region.y, region.width, region.height});
    composite_.present(arView_, chromeOverlay_, framebuffer, pixelWidth, pixelHeight);
}

void GlRenderer::drawScreen(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) {
    // Read before renderArView, which binds arView_ and would hide the caller's target. If the
    // view fails, nothing is presented.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (!renderArView(platform, options, pixelWidth, pixelHeight)) return;
    present(platform, static_cast<GLuint>(bound), pixelWidth, pixelHeight);
}

// The AR view alone, without chrome. An empty image means the target could not be made.
Image GlRenderer::snapshot(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) {
    if (!renderArView(platform, options, pixelWidth, pixelHeight)) return {};
    return readFramebuffer(arView_.framebuffer(), pixelWidth, pixelHeight);
}

// Goes through two targets: the view is drawn in arView_, then composed with the chrome into
// screen_ and read from there, so the caller's framebuffer is not drawn to.
Image GlRenderer::screenshot(const Platform& platform, const SceneViewOptions& options, int pixelWidth, int pixelHeight) {
    if (!renderArView(platform, options, pixelWidth, pixelHeight)) return {};
    if (!screen_.bind(pixelWidth, pixelHeight)) return {};
    present(platform, screen_.framebuffer(), pixelWidth, pixelHeight);
    return readFramebuffer(screen_.framebuffer(), pixelWidth, pixelHeight);
}

Image GlRenderer::renderCameraImage(const Platform& platform, int pixelWidth, int pixelHeight) {
    // A target of its own: this may run while the AR view is being drawn.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (!cameraImage_.bind(pixelWidth, pixelHeight)) return {};
    // Grain is on here whatever the view's options say, unlike in renderArView.
    renderCamera(platform, true);
    Image image = readFramebuffer(cameraImage_.framebuffer(), pixelWidth, pixelHeight);
    // Without this, a caller in the middle of its own drawing would go on in cameraImage_.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return image;
}

}  // namespace vantiro
