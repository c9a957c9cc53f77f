// The surface atlas against the patterns it bakes: the camera pass draws
// the same panels once from the atlas and once with every pattern worked
// out per pixel, and the two pictures agree but where a texel's edge cuts
// a pixel.
#include "render/CameraPass.h"
#include "render/HeadlessGLContext.h"
#include "render/RenderTarget.h"

#include "platform/foundation/Viewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vantiro {
namespace {

constexpr int kWidth = 195;
constexpr int kHeight = 422;

// A wall of panels a metre ahead, one per pattern with fine detail (hashed
// cells, seams, lattices, noise), under a key light from above and behind the viewer.
Room panels() {
    Room room;
    room.name = "panels";
    room.lighting.ambient = 0.5f;
    room.lighting.towardsKey = glm::normalize(Vector3(0.3f, 0.5f, 1.0f));
    room.lighting.keyStrength = 0.8f;
    const char* names[] = {"wood", "wallpaper", "brick", "carpet", "tiles", "grass", "books", "fabric",
                           "rug", "metal", "cactus", "stone", "leaves", "soil", "terracotta", "screen"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const float x = -0.3f + 0.2f * static_cast<float>(i % 4), y = 0.45f - 0.3f * static_cast<float>(i / 4);
        RoomSurface panel;
        panel.shape = SurfaceShape::box;
        panel.kind = SurfaceKind::object;
        panel.texture.pattern = names[i];
        panel.texture.baseColor = Vector3(0.6f, 0.35f, 0.2f);
        panel.texture.accentColor = Vector3(0.15f, 0.3f, 0.5f);
        panel.min = {x - 0.09f, y - 0.13f, -1.05f};
        panel.max = {x + 0.09f, y + 0.13f, -1.0f};
        room.surfaces.push_back(panel);
    }
    // A slanted prop triangle: its pattern runs over its projection, baked the same way.
    RoomSurface slanted;
    slanted.shape = SurfaceShape::mesh;
    slanted.texture.pattern = "fabric";
    slanted.texture.baseColor = Vector3(0.7f, 0.6f, 0.3f);
    slanted.texture.accentColor = Vector3(0.2f, 0.2f, 0.6f);
    slanted.triangles = {{-0.4f, -0.75f, -1.2f}, {0.4f, -0.75f, -1.2f}, {0.0f, -0.5f, -0.9f}};
    slanted.normals.assign(3, glm::normalize(Vector3(0.0f, 1.0f, 0.8f)));
    room.surfaces.push_back(slanted);
    return room;
}

struct Difference {
    double mean = 0.0;
    double shareOver8 = 0.0;
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    std::size_t over = 0;
    const std::size_t pixels = a.size() / 4;
    for (std::size_t p = 0; p < pixels; ++p) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c])));
        d.mean += most;
        if (most > 8) ++over;
    }
    d.mean /= static_cast<double>(pixels);
    d.shareOver8 = static_cast<double>(over) / static_cast<double>(pixels);
    return d;
}

TEST(CameraPassAtlas, BakedPatternsLookAsTheyDoWorkedOutPerPixel) {
    auto context = HeadlessGLContext::create();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<HeadlessGLContext>>(context)) << std::get<std::string>(context);
    std::string error;
    auto pass = CameraPass::create(&error);
    ASSERT_TRUE(pass) << error;
    RenderTarget target{GL_SRGB8_ALPHA8, true};
    ASSERT_TRUE(target.bind(kWidth, kHeight));
    Viewport viewport;
    viewport.width = static_cast<float>(kWidth);
    viewport.height = static_cast<float>(kHeight);
    const Room room = panels();
    const auto picture = [&](bool perPixel, float torch) {
        pass->setPatternsPerPixel(perPixel);
        CameraShot shot;
        shot.projection = viewport.projection();
        shot.torch = torch;
        pass->draw(room, shot);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    for (const float torch : {0.0f, 1.0f}) {
        SCOPED_TRACE(torch > 0.0f ? "torch on" : "torch off");
        const auto baked = picture(false, torch);
        const auto perPixel = picture(true, torch);
        const auto black = std::vector<std::uint8_t>(baked.size(), 0);
        ASSERT_GT(compare(baked, black).mean, 30.0) << "the panels are drawn";
        const Difference d = compare(baked, perPixel);
        EXPECT_LT(d.mean, 1.5);
        EXPECT_LT(d.shareOver8, 0.03);
    }
}

}  // namespace
}  // namespace vantiro
