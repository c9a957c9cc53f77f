// A platform (recording services, the living room, a private data folder)
// and a renderer on a headless OpenGL ES 3 context. Creating the context
// FAILS the test with EGL's message: rendering must work wherever the tests run.
#pragma once

#include "render/GlRenderer.h"
#include "render/HeadlessGLContext.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace vantiro::testing {

// Small but in the screen's proportions (390 x 844 points at half scale).
constexpr int kWidth = 195;
constexpr int kHeight = 422;

struct Rgb {
    int r = 0, g = 0, b = 0;
};
Rgb pixelAt(const Image& image, int x, int y);
// Mean of (r + g + b) / 3 over the image.
double meanBrightness(const Image& image);
// Largest per-channel difference over every pixel.
int largestDifference(const Image& a, const Image& b);

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options without grain, so two frames of the same scene agree.
    static SceneViewOptions steadyOptions();
    Image snap(const SceneViewOptions& options = steadyOptions()) { return renderer->snapshot(*platform, options, kWidth, kHeight); }
    // One frame of the platform: the camera node takes the device pose.
    void frame() { platform->runLoop().runFrame(); }
    // A constant-lit sphere at a world position.
    std::shared_ptr<Node> addSphere(const Vector3& position, const LinearColor& colour, float radius = 0.1f);
    Vector2 pixelOf(const Vector3& world) const;  // where the projection puts a world point, in image pixels

    std::unique_ptr<HeadlessGLContext> context;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GlRenderer> renderer;
    std::filesystem::path dataDir;
};

}  // namespace vantiro::testing
