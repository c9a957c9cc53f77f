/*
 * Builds what a renderer test needs, takes it down again and measures the pictures drawn. SetUp
 * goes in order of dependence: a current OpenGL context, the platform with its data folder, the
 * renderer made from the platform's content, then one frame to place the camera. Tests pair
 * addSphere, which puts a flat-coloured ball in the world, with pixelOf, which tells them where to
 * look for it. The free functions read four bytes per pixel.
 */
#include "RenderFixture.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace vantiro::testing {

Rgb pixelAt(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

double meanBrightness(const Image& image) {
    double sum = 0.0;
    // Testing i + 3 against the size, not i against size() - 3, keeps an empty picture from
    // wrapping the unsigned value.
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) sum += (image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]) / 3.0;
    return image.empty() ? 0.0 : sum / (static_cast<double>(image.width) * image.height);
}

int largestDifference(const Image& a, const Image& b) {
    // The largest difference two bytes can have, so a size mismatch fails every smaller tolerance.
    if (a.pixels.size() != b.pixels.size()) return 255;
    int largest = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) largest = std::max(largest, std::abs(a.pixels[i] - b.pixels[i]));
    return largest;
}

void RenderFixture::SetUp() {
    auto createdContext = HeadlessGLContext::create();
    // A failed ASSERT leaves SetUp at once with the later pointers still null. TearDown runs all
    // the same, hence its check on the context.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<HeadlessGLContext>>(createdContext))
        << "no OpenGL ES 3 context: " << std::get<std::string>(createdContext);
    context = std::move(std::get<std::unique_ptr<HeadlessGLContext>>(createdContext));
    context->makeCurrent();

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep test processes that run side by side out of each other's
    // folders.
    dataDir = std::filesystem::temp_directory_path() / ("vantiro-render-" + std::to_string(::getpid()) + "-" + test->name());
    std::filesystem::remove_all(dataDir);
    PlatformOptions options;
    options.dataDirectory = dataDir;
    auto createdPlatform = Platform::create(std::move(options), [](const DataPaths&, const ContentLocator&) { return makeRecordingServices(); });
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Platform>>(createdPlatform)) << std::get<std::string>(createdPlatform);
    platform = std::move(std::get<std::unique_ptr<Platform>>(createdPlatform));

    auto createdRenderer = GlRenderer::make(platform->content());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<GlRenderer>>(createdRenderer)) << std::get<std::string>(createdRenderer);
    renderer = std::move(std::get<std::unique_ptr<GlRenderer>>(createdRenderer));
    frame();
}

void RenderFixture::TearDown() {
    // Whatever a test drew, OpenGL saw no invalid call.
    if (context) {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // The reverse of SetUp: the renderer goes while the platform it was made from and the context
    // still exist.
    renderer.reset();
    platform.reset();
    context.reset();
    std::filesystem::remove_all(dataDir);
}

SceneViewOptions RenderFixture::steadyOptions() {
    SceneViewOptions options;
    options.rendersCameraGrain = false;
    options.autoenablesDefaultLighting = true;
    return options;
}

std::shared_ptr<Node> RenderFixture::addSphere(const Vector3& position, const LinearColor& colour, float radius) {
    auto geometry = Geometry::sphere(radius);
    geometry->firstMaterial()->lightingModel = LightingModel::constant;
    geometry->firstMaterial()->diffuse = colour;
    auto node = Node::make(geometry);
    node->setPosition(position);
    platform->scene().rootNode()->addChildNode(node);
    return node;
}

Vector2 RenderFixture::pixelOf(const Vector3& world) const {
    const Viewport& viewport = platform->viewport();
    const Vector2 point = viewport.project(platform->scene().cameraTransform(), world);
    // From points to image pixels: for a viewport 390 wide the factor is 0.5, so point (100, 300)
    // becomes pixel (50, 150).
    return point * (static_cast<float>(kWidth) / viewport.width);
}

}  // namespace vantiro::testing
