// The renderer end to end on a headless context: where things land on
// screen, what is not drawn, the highlight, the room behind, light, torch,
// grain, overlays and the chrome.
#include "RenderFixture.h"
#include "TestModels.h"

#include "platform/services/RecordingTorch.h"
#include "render/Technique.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantiro::testing {
namespace {

// Builds small scenes on the fixture's platform, draws them off screen and judges the pixels read
// back, mostly by sampling single points or by comparing two pictures. Pure red marks the object
// under test, so this predicate tells it from the room without demanding exact colours. Scene,
// simulation and renderer switches keep their state between pictures of one test, so a baseline is
// taken before the change it is compared with. A new device pose needs a platform frame before the
// camera follows it. Grain stays off except where it is the subject, which lets limits be as tight
// as 0 to 2 levels.
bool isRed(const Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; }

TEST_F(RenderFixture, ConstantRedSphereAheadLandsAtTheScreenCentre) {
    addSphere({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    const Image image = snap();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Integer division puts the centre at pixel (97, 211). The other samples lie close to the
    // left, top and bottom right edges, so a sphere that filled the view would fail as surely as a
    // missing one.
    EXPECT_TRUE(isRed(pixelAt(image, kWidth / 2, kHeight / 2)));
    EXPECT_FALSE(isRed(pixelAt(image, 2, kHeight / 2)));
    EXPECT_FALSE(isRed(pixelAt(image, kWidth / 2, 2)));
    EXPECT_FALSE(isRed(pixelAt(image, kWidth - 3, kHeight - 3)));
}

TEST_F(RenderFixture, PixelsAgreeWithTheViewportProjection) {
    // Off centre and after the device moved: the drawn sphere sits where Viewport::project says.
    platform->simulation().setDevicePose(glm::translate(Matrix4(1.0f), Vector3(0.2f, 0.1f, 0.5f)) *
                                      glm::rotate(Matrix4(1.0f), 0.3f, Vector3(0.0f, 1.0f, 0.0f)));
    // The new pose reaches the camera node in a platform frame. Without this call the camera would
    // still be where it started, and the off-centre check would say nothing about a moved device.
    frame();
    const Vector3 where(-0.3f, 0.35f, -1.2f);
    addSphere(where, {1.0f, 0.0f, 0.0f, 1.0f}, 0.05f);
    const Image image = snap();
    const Vector2 at = pixelOf(where);
    // The sample must lie more than 5 pixels inside the left and right edges, or a wrong
    // projection could send the check to a meaningless place. The assertions stop the test before
    // that pixel is read.
    ASSERT_GT(at.x, 5.0f);
    ASSERT_LT(at.x, kWidth - 5.0f);
    EXPECT_TRUE(isRed(pixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y))));
    // And nowhere near the centre.
    EXPECT_FALSE(isRed(pixelAt(image, kWidth / 2, kHeight / 2)));
}

TEST_F(RenderFixture, HiddenAndTransparentNodesAreNotDrawn) {
    const Image empty = snap();
    struct Case {
        const char* what;
        std::function<void(Node& parent, Node& child)> set;
    };
    const Case cases[] = {
        {"hidden node", [](Node&, Node& child) { child.setHidden(true); }},
        {"opacity 0", [](Node&, Node& child) { child.setOpacity(0.0f); }},
        {"hidden parent", [](Node& parent, Node&) { parent.setHidden(true); }},
        {"parent at opacity 0", [](Node& parent, Node&) { parent.setOpacity(0.0f); }},
        {"material transparency 0", [](Node&, Node& child) { child.geometry()->firstMaterial()->transparency = 0.0f; }},
    };
    // Every case gets a fresh parent and child, so no setting carries over to the next. The sphere
    // is handed to the parent so that the parent's state can hide it, and removing the parent
    // afterwards takes the whole case out of the scene. That keeps the one empty picture valid as
    // the baseline for all five cases.
    for (const auto& c : cases) {
        auto parent = Node::make();
        platform->scene().rootNode()->addChildNode(parent);
        auto child = addSphere({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.2f);
        parent->addChildNode(child);
        c.set(*parent, *child);
        EXPECT_LE(largestDifference(snap(), empty), 2) << c.what;
        parent->removeFromParentNode();
    }
}

TEST_F(RenderFixture, OpacityBlendsWithWhatIsBehind) {
    // At twice the distance and four times the radius, the green sphere looks about twice as wide
    // as the red one. It therefore lies behind the whole of the front sphere, and the centre pixel
    // mixes red with green rather than with the room.
    addSphere({0.0f, 0.0f, -2.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 0.4f);
    auto front = addSphere({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.1f);
    front->setOpacity(0.5f);
    const Rgb mixed = pixelAt(snap(), kWidth / 2, kHeight / 2);
    // Half red over green, blended in linear light: both clearly present.
    EXPECT_GT(mixed.r, 150);
    // Half of full intensity in linear light encodes to about 188 in sRGB, while averaging the
    // encoded values would give about 128. The limit of 150 lies between the two, so it fails if
    // blending moves to encoded values.
    EXPECT_GT(mixed.g, 150);
    EXPECT_LT(mixed.b, 40);
}

TEST_F(RenderFixture, HighlightTechniqueOutlinesOnlyMaskedNodes) {
    // The highlight comes from the platform's content, so the test first makes sure that it loads
    // and that its style parses. A failure here points to the data rather than to the drawing.
    const auto technique = loadNodeTechnique(platform->content());
    ASSERT_TRUE(technique.has_value());
    const auto style = parseHighlightStyle(*technique);
    ASSERT_TRUE(style.has_value());
    auto node = addSphere({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.1f);
    SceneViewOptions with = steadyOptions();
    with.technique = *technique;
    const SceneViewOptions without = steadyOptions();

    node->setCategoryBitMask(1);
    EXPECT_LE(largestDifference(snap(with), snap(without)), 1) << "an ordinary node looks the same under the technique";

    // The category mask is the one thing changed on the node. With 1 the pictures with and without
    // the technique may differ by a single level, with 2 some pixel must differ by more than 60.
    node->setCategoryBitMask(2);
    const Image plain = snap(without);
    const Image highlighted = snap(with);
    EXPECT_GT(largestDifference(highlighted, plain), 60);
    // Just outside the silhouette the outline colour (cyan) shows.
    const Vector2 centre = pixelOf({0.0f, 0.0f, -1.0f});
    const Vector2 rim = pixelOf({0.1f, 0.0f, -1.0f});
    // The rim is the projection of a point one radius (0.1) to the right of the centre, and one
    // pixel more steps off the sphere onto the outline. The later sample 20 pixels further right
    // must match the plain picture exactly, which bounds how far the outline may spread.
    const int x = static_cast<int>(rim.x + 1.0f);
    const Rgb ring = pixelAt(highlighted, x, static_cast<int>(centre.y));
    EXPECT_GT(ring.g, 180);
    EXPECT_GT(ring.b, 180);
    EXPECT_LT(ring.r, 160);
    // Further out, the room as before.
    EXPECT_EQ(pixelAt(highlighted, x + 20, static_cast<int>(centre.y)).g, pixelAt(plain, x + 20, static_cast<int>(centre.y)).g);
}

TEST_F(RenderFixture, FloorShowsBelowTheHorizonFromTheStartPose) {
    const Image before = snap();
    // Paint the floor blue: the bottom of the screen turns blue, the centre (the far wall) does not.
    Room room = platform->simulation().room();
    bool found = false;
    // The loop edits the test's own Room, and setRoom below hands the result to the simulation.
    // The flag guards against a room without a floor, where nothing would be painted and the later
    // checks would mislead.
    for (auto& surface : room.surfaces) {
        if (surface.kind != SurfaceKind::floor) continue;
        // Both colours become the same blue, so a texture that mixes base and accent has no other
        // hue left to show at the sampled spot.
        surface.texture.baseColor = surface.texture.accentColor = Vector3(0.0f, 0.0f, 1.0f);
        found = true;
    }
    ASSERT_TRUE(found);
    platform->simulation().setRoom(room);
    const Image after = snap();
    // Between the far wall and the coffee table (which fills the bottom edge).
    const Rgb floor = pixelAt(after, kWidth / 2, kHeight * 85 / 100);
    // The sampled row is 422 * 85 / 100 = 358. Comparing blue with the other channels, instead of
    // with a fixed level, lets the test hold however brightly the floor is lit.
    EXPECT_GT(floor.b, floor.r + 60);
    EXPECT_GT(floor.b, floor.g + 60);
    const Rgb wallBefore = pixelAt(before, kWidth / 2, kHeight / 2), wallAfter = pixelAt(after, kWidth / 2, kHeight / 2);
    EXPECT_EQ(wallBefore.r, wallAfter.r);
    EXPECT_EQ(wallBefore.b, wallAfter.b);
    EXPECT_LT(pixelAt(after, kWidth / 2, 10).b, pixelAt(after, kWidth / 2, 10).r + 20) << "the ceiling keeps its colour";
}

TEST_F(RenderFixture, LightLevelDarkensTheCameraImage) {
    platform->simulation().setLightLevel(1.0f);
    const double bright = meanBrightness(snap());
    platform->simulation().setLightLevel(0.0f);
    const double dark = meanBrightness(snap());
    EXPECT_GT(bright, 60.0);
    // The limit is relative: a bright mean of 80, for example, requires a dark mean below 20. The
    // floor of 60 on the bright picture makes sure there was a properly lit room to darken.
    EXPECT_LT(dark, bright * 0.25);
}

TEST_F(RenderFixture, TorchBrightensWhatIsNear) {
    // A nearly dark room leaves headroom, so the torch can raise the mean by half again without
    // the picture saturating.
    platform->simulation().setLightLevel(0.05f);
    const Image unlit = snap();
    const double off = meanBrightness(unlit);
    // The services hold the torch through its interface. The cast reaches the recording torch,
    // whose mode the test sets directly, and the assertion stops the test if the platform has some
    // other kind.
    auto* torch = dynamic_cast<RecordingTorch*>(platform->services().torch.get());
    ASSERT_NE(torch, nullptr);
    torch->setMode(TorchMode::on);
    const double full = meanBrightness(snap());
    EXPECT_GT(full, off * 1.5);

    // The level comes through the torch interface, whichever torch the device has.
    ASSERT_TRUE(torch->lockForConfiguration());
    // The configuration lock is taken first, as a level change on the torch interface expects. A
    // level of 0.2 must then land strictly between the off and full pictures, which shows that the
    // renderer uses the level and not just an on/off state.
    ASSERT_TRUE(torch->setTorchModeOnWithLevel(0.2f));
    const double dim = meanBrightness(snap());
    EXPECT_GT(dim, off);
    EXPECT_LT(dim, full);

    torch->setMode(TorchMode::off);
    EXPECT_EQ(largestDifference(snap(), unlit), 0) << "switched off, the room is drawn as it was";
}

TEST_F(RenderFixture, GrainChangesWithTimeAndRepeatsForTheSameTime) {
    SceneViewOptions grainy = steadyOptions();
    grainy.rendersCameraGrain = true;
    const Image first = snap(grainy);
    EXPECT_EQ(largestDifference(first, snap(grainy)), 0) << "same frame time, same grain";
    // Pictures taken without a platform frame between them share one frame time, which is why the
    // first two agree exactly. This frame moves the time on, and the grain has to change with it.
    frame();
    const Image next = snap(grainy);
    EXPECT_GT(largestDifference(first, next), 0);
    EXPECT_LE(largestDifference(first, next), 40) << "grain is noise, not a different picture";
    EXPECT_EQ(largestDifference(snap(), snap()), 0) << "without grain frames agree";
}

TEST_F(RenderFixture, LightingModelsShadeDifferently) {
    auto node = addSphere({0.0f, 0.0f, -1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, 0.2f);
    Material& material = *node->geometry()->firstMaterial();
    SceneViewOptions options = steadyOptions();
    // The lighting is held fixed here, so the differences measured below come from the material's
    // model.
    options.automaticallyUpdatesLighting = false;
    const Vector2 centre = pixelOf({0.0f, 0.0f, -1.0f});
    const Vector2 edge = pixelOf({0.19f, 0.0f, -1.0f});
    // Returns how much green is lost between the middle of the sphere and a point just inside its
    // outline (0.19 of a radius of 0.2), where the surface is turned roughly 70 degrees from the
    // viewer. It takes a new picture on every call, and material is a reference to the node's own,
    // so each assignment below shows in the next result.
    const auto falloff = [&] {
        const Image image = snap(options);
        return pixelAt(image, static_cast<int>(centre.x), static_cast<int>(centre.y)).g -
               pixelAt(image, static_cast<int>(edge.x), static_cast<int>(edge.y)).g;
    };
    material.lightingModel = LightingModel::constant;
    EXPECT_LE(std::abs(falloff()), 2) << "constant: flat";
    material.lightingModel = LightingModel::blinn;
    EXPECT_GT(falloff(), 30) << "lit from the camera: darker towards the rim";
    material.lightingModel = LightingModel::physicallyBased;
    material.metalness = 0.0f;
    material.roughness = 0.5f;
    EXPECT_GT(falloff(), 30);
    // Emission brightens whatever the light.
    material.emission = LinearColor(0.0f, 0.0f, 1.0f, 1.0f);
    const Image glowing = snap(options);
    EXPECT_GT(pixelAt(glowing, static_cast<int>(edge.x), static_cast<int>(edge.y)).b, 200);
}

TEST_F(RenderFixture, SingleSidedPlanesShowOnlyTheirFront) {
    auto plane = Geometry::plane(0.5f, 0.5f);
    plane->firstMaterial()->lightingModel = LightingModel::constant;
    plane->firstMaterial()->diffuse = LinearColor(1.0f, 0.0f, 0.0f, 1.0f);
    auto node = Node::make(plane);
    node->setPosition({0.0f, 0.0f, -1.0f});
    platform->scene().rootNode()->addChildNode(node);
    EXPECT_TRUE(isRed(pixelAt(snap(), kWidth / 2, kHeight / 2))) << "a plane faces +z, towards the camera";
    // Half a turn about y shows the camera the plane's back without moving its centre. The
    // double-sided check that follows keeps this pose, so red coming back proves that the plane
    // was culled and not merely out of view.
    node->setEulerAngles({0.0f, glm::pi<float>(), 0.0f});
    EXPECT_FALSE(isRed(pixelAt(snap(), kWidth / 2, kHeight / 2))) << "its back is culled";
    plane->firstMaterial()->doubleSided = true;
    EXPECT_TRUE(isRed(pixelAt(snap(), kWidth / 2, kHeight / 2)));
}

TEST_F(RenderFixture, TextGeometryIsDrawn) {
    TextParameters text;
    text.string = "WW";
    text.fontSize = 1.0f;
    text.extrusionDepth = 0.1f;
    auto geometry = Geometry::text(text);
    geometry->firstMaterial()->lightingModel = LightingModel::constant;
    geometry->firstMaterial()->diffuse = LinearColor(1.0f, 0.0f, 0.0f, 1.0f);
    auto node = Node::make(geometry);
    node->setScale(Vector3(0.2f));
    node->setPosition({-0.2f, -0.05f, -1.5f});
    platform->scene().rootNode()->addChildNode(node);
    const Image image = snap();
    int red = 0;
    // Counting red pixels over the whole picture avoids depending on where the strokes of the
    // glyphs fall, which varies with the font and its spacing. Each red pixel adds 1, since true
    // converts to 1.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) red += isRed(pixelAt(image, x, y));
    }
    EXPECT_GT(red, 100);
}

TEST_F(RenderFixture, DebugOverlaysDrawOverTheView) {
    // The device steps back 1 and up 0.2, so the world origin and its axes lie ahead of the camera
    // instead of at it.
    platform->simulation().setDevicePose(glm::translate(Matrix4(1.0f), Vector3(0.0f, 0.2f, 1.0f)));
    frame();
    SceneViewOptions options = steadyOptions();
    const Image plain = snap(options);
    options.debugOptions = showWorldOrigin;
    const Image axes = snap(options);
    // Near where the projection puts points on each axis, a pixel of the axis colour.
    const auto seen = [&](const Vector3& onAxis, int channel) {
        const Vector2 at = pixelOf(onAxis);
        // Axis lines are thin, so a 5 by 5 block around the projected point is searched. The
        // modulo picks the two other channels: for blue, channel 2, they are 0 and 1, and both
        // must stay below 60.
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const std::uint8_t* p = axes.pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                if (p[channel] > 200 && p[(channel + 1) % 3] < 60 && p[(channel + 2) % 3] < 60) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(seen({0.15f, 0.0f, 0.0f}, 0)) << "x red";
    EXPECT_TRUE(seen({0.0f, 0.3f, 0.0f}, 1)) << "y green";
    EXPECT_TRUE(seen({0.0f, 0.0f, 0.3f}, 2)) << "z blue";
    EXPECT_FALSE([&] {
        const Vector2 at = pixelOf({0.15f, 0.0f, 0.0f});
        const std::uint8_t* p = plain.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return p[0] > 200 && p[1] < 60;
    }()) << "no axes without the option";

    // The sphere is dark so that lines drawn over it can stand out by more than 100 levels. The
    // axes option is cleared before the solid picture, which leaves the wireframe as the one
    // difference between the two.
    addSphere({0.0f, 0.0f, -1.0f}, {0.1f, 0.1f, 0.1f, 1.0f}, 0.3f);
    options.debugOptions = 0;
    const Image solid = snap(options);
    options.debugOptions = showWireframe;
    EXPECT_GT(largestDifference(snap(options), solid), 100) << "wireframe lines over the sphere";
}

TEST_F(RenderFixture, FeaturePointsShowAsYellowDotsOnceTracking) {
    platform->session().run(ARWorldTrackingConfiguration{});
    // Ninety frames give the tracking session time to start and deliver feature points. The
    // assertions below stop the test if there are none, since the loop would then have nothing to
    // count.
    platform->runLoop().runFrames(90);
    const auto current = platform->session().currentFrame();
    ASSERT_TRUE(current.has_value());
    ASSERT_FALSE(current->rawFeaturePoints.empty());
    SceneViewOptions options = steadyOptions();
    options.debugOptions = showFeaturePoints;
    const Image image = snap(options);
    int yellow = 0;
    // Projection gives viewport points, and the factor kWidth / viewport width turns them into
    // image pixels: 195 / 390 = 0.5. Points behind the camera or outside the image are skipped
    // before any pixel is read.
    for (const auto& point : current->rawFeaturePoints) {
        bool inFront = false;
        const Vector2 at = platform->viewport().project(platform->scene().cameraTransform(), point, &inFront) *
                           (static_cast<float>(kWidth) / platform->viewport().width);
        if (!inFront || at.x < 0 || at.y < 0 || at.x >= kWidth || at.y >= kHeight) continue;
        const Rgb c = pixelAt(image, static_cast<int>(at.x), static_cast<int>(at.y));
        yellow += c.r > 200 && c.g > 180 && c.b < 80;
    }
    // A handful of yellow hits is enough, because the test does not demand that every projected
    // point shows its dot.
    EXPECT_GT(yellow, 5);
}

TEST_F(RenderFixture, SmallSpheresAreTracedWithTheirTrueDepth) {
    // A small red sphere sunk into a green box: only the cap in front
    // of the box's face shows, as it would for a mesh. A quad at one depth
    // would show the whole disc or none of it.
    const float radius = 0.05f, sunk = 0.04f;  // about 12 pixels in radius; the centre lies `sunk` behind the face
    const Vector3 centre(0.0f, 0.0f, -1.5f);
    auto box = Node::make(Geometry::box(0.4f, 0.4f, 0.4f));
    box->geometry()->firstMaterial()->lightingModel = LightingModel::constant;
    box->geometry()->firstMaterial()->diffuse = LinearColor(0.0f, 1.0f, 0.0f, 1.0f);
    // The box reaches 0.2 from its centre, so its front face lies at -1.5 + 0.04 - 0.2 + 0.2 =
    // -1.46, which is 0.04 in front of the sphere's centre.
    box->setPosition(centre + Vector3(0.0f, 0.0f, sunk - 0.2f));
    platform->scene().rootNode()->addChildNode(box);
    addSphere(centre, {1.0f, 0.0f, 0.0f, 1.0f}, radius);
    const Image image = snap();
    // One batch for the box and one for the sphere. Checking that one of them is an impostor comes
    // before the pixels, because a sphere drawn as a mesh would pass those checks without testing
    // the traced depth.
    ASSERT_EQ(renderer->lastDrawList().batches().size(), 2u);
    const bool traced = std::any_of(renderer->lastDrawList().batches().begin(), renderer->lastDrawList().batches().end(),
                                    [](const DrawBatch& batch) { return batch.impostor; });
    ASSERT_TRUE(traced) << "the sphere is small enough on screen to be an impostor";

    // Pythagoras in the plane of the face: sqrt(0.05² - 0.04²) = 0.03. The samples at 0 and 0.018
    // fall on the red cap, and the one at 0.5 * (0.03 + 0.05) = 0.04 lies inside the sphere's
    // outline but behind the green face.
    const float cap = std::sqrt(radius * radius - sunk * sunk);  // the visible cap's radius
    // The points are taken on the box's face, at depth `sunk` in front of the centre, so x can be
    // compared directly with the cap's radius. Rounding to the nearest pixel matters where the
    // whole cap is about 7 pixels in radius.
    const auto colourAt = [&](float x) {
        const Vector2 at = pixelOf(centre + Vector3(x, 0.0f, sunk));
        return pixelAt(image, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    };
    EXPECT_TRUE(isRed(colourAt(0.0f)));
    EXPECT_TRUE(isRed(colourAt(0.6f * cap)));
    const Rgb ring = colourAt(0.5f * (cap + radius));  // inside the outline, behind the face
    EXPECT_TRUE(ring.g > 200 && ring.r < 60) << ring.r << " " << ring.g << " " << ring.b;
}

// Two pictures of the same scene drawn two ways: on average within one
// level, and only outline pixels (under 1 %) off by more than 40.
void expectAlikeButForOutlines(const Image& a, const Image& b) {
    // The loop indexes both buffers with one counter, so unequal sizes must end the comparison
    // here. A fatal failure returns from this helper alone, and the calling test carries on.
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    long total = 0;
    int differing = 0;
    // Steps one pixel (four bytes) at a time and leaves out alpha. A pixel counts by its worst
    // colour channel, so an error in one channel is not thinned out by two that match.
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) largest = std::max(largest, std::abs(a.pixels[i + c] - b.pixels[i + c]));
        total += largest;
        differing += largest > 40 ? 1 : 0;
    }
    const double pixels = static_cast<double>(a.pixels.size() / 4);
    EXPECT_LT(static_cast<double>(total) / pixels, 1.0);
    // At 195 x 422 there are 82290 pixels, so the limit works out at 822 and at most 821 may be
    // off by more than 40.
    EXPECT_LT(differing, static_cast<int>(pixels * 0.01)) << "only outline pixels differ much";
}

TEST_F(RenderFixture, ImpostorsLookLikeTheMeshesTheyReplace) {
    // Small spheres of every lighting model over the room, drawn both ways.
    const LightingModel models[] = {LightingModel::constant, LightingModel::lambert, LightingModel::blinn, LightingModel::phong,
                                    LightingModel::physicallyBased};
    // Ten columns and four rows. Ball 13, for example, goes to column 3, row 1, at x = -0.15 and y
    // = -0.3, with models[3], phong. As 10 is a multiple of 5, each model fills two whole columns.
    for (int i = 0; i < 40; ++i) {
        auto ball = addSphere({-0.45f + 0.1f * static_cast<float>(i % 10), -0.6f + 0.3f * static_cast<float>(i / 10), -2.0f},
                              {0.8f, 0.4f, 0.2f, 1.0f}, 0.03f);
        ball->geometry()->firstMaterial()->lightingModel = models[i % 5];
    }
    const Image traced = snap();
    // The scene stays untouched between the two pictures, so this switch accounts for their
    // differences. It is turned back on once the mesh picture is taken.
    renderer->setSphereImpostors(false);
    const Image meshed = snap();
    renderer->setSphereImpostors(true);
    // The coarse meshes are polygons inside the true outline: edges differ, the spheres do not.
    expectAlikeButForOutlines(traced, meshed);
}

TEST_F(RenderFixture, SimplifiedModelsLookLikeTheirFullMeshes) {
    // Faceted models in three materials across the view, at sizes that pick every level of detail.
    auto model = Geometry::mesh(faceted(ballWithLights()));
    // The mesh refers to its materials by index, so the order of the pushes decides which part
    // gets which colour. The size is read before the push: it is 2 for the third material, which
    // makes the yellow one constant.
    model->materials.clear();
    for (const LinearColor colour : {LinearColor(0.8f, 0.2f, 0.2f, 1.0f), LinearColor(0.6f, 0.6f, 0.6f, 1.0f), LinearColor(1.0f, 1.0f, 0.0f, 1.0f)}) {
        auto material = Material::make();
        material->diffuse = colour;
        material->lightingModel = model->materials.size() == 2 ? LightingModel::constant : LightingModel::physicallyBased;
        model->materials.push_back(material);
    }
    for (int i = 0; i < 12; ++i) {
        auto node = Node::make(model);
        // Depth runs from 1.2 to 7.8, and x and y are multiplied by it. Perspective divides it out
        // again, so the models keep their grid on screen while they shrink: model 11 sits at x =
        // 0.3 * 7.8 * 0.5 = 1.17, an x to depth ratio of 0.15.
        const float depth = 1.2f + 0.6f * static_cast<float>(i);
        node->setPosition({(-0.3f + 0.2f * static_cast<float>(i % 4)) * depth * 0.5f, (-0.5f + 0.35f * static_cast<float>(i / 4)) * depth * 0.5f, -depth});
        node->setScale(Vector3(0.08f));
        platform->scene().rootNode()->addChildNode(node);
    }
    const Image simplified = snap();
    // The draw list describes the latest picture, so it is read before the full-detail one is
    // drawn. If no batch reached level 2, the comparison would prove little about the coarser
    // meshes.
    std::uint8_t coarsest = 0;
    for (const auto& batch : renderer->lastDrawList().batches()) coarsest = std::max(coarsest, batch.detail);
    ASSERT_GE(coarsest, 2u) << "some models are small enough for the coarser levels";
    renderer->setModelSimplification(false);
    const Image full = snap();
    renderer->setModelSimplification(true);
    expectAlikeButForOutlines(simplified, full);
}

TEST_F(RenderFixture, TextureMapsShowOnMeshes) {
    // A plane whose diffuse or emission is an image (solid green) instead of a colour.
    auto green = std::make_shared<Image>(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            std::uint8_t* p = green->pixel(x, y);
            p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 255;
        }
    }
    auto plane = Geometry::plane(0.5f, 0.5f);
    Material& material = *plane->firstMaterial();
    auto node = Node::make(plane);
    node->setPosition({0.0f, 0.0f, -1.0f});
    platform->scene().rootNode()->addChildNode(node);
    // Draws anew on each call, so every reading reflects the material as it stands at that moment.
    const auto centre = [&] { return pixelAt(snap(), kWidth / 2, kHeight / 2); };
    material.lightingModel = LightingModel::constant;
    material.diffuse = std::shared_ptr<const Image>(green);
    const Rgb diffuse = centre();
    EXPECT_TRUE(diffuse.g > 200 && diffuse.r < 60 && diffuse.b < 60) << diffuse.r << " " << diffuse.g << " " << diffuse.b;
    // Unlit black, glowing with the image.
    material.lightingModel = LightingModel::lambert;
    // With a black diffuse colour, light on the plane adds no green, so what shows must come from
    // the emission image. Replacing that image with black afterwards is the counter-check.
    material.diffuse = LinearColor(0.0f, 0.0f, 0.0f, 1.0f);
    material.emission = std::shared_ptr<const Image>(green);
    const Rgb emission = centre();
    EXPECT_TRUE(emission.g > 200 && emission.r < 60 && emission.b < 60) << emission.r << " " << emission.g << " " << emission.b;
    material.emission = LinearColor(0.0f, 0.0f, 0.0f, 1.0f);
    const Rgb dark = centre();
    EXPECT_LT(dark.g, 60) << "without the image it is black";
}

TEST_F(RenderFixture, GpuMeshesAreSharedAndDroppedWithTheirGeometry) {
    auto geometry = Geometry::sphere(0.05f);
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < 5; ++i) {
        auto node = Node::make(geometry);
        node->setPosition({0.1f * static_cast<float>(i) - 0.2f, 0.0f, -1.0f});
        platform->scene().rootNode()->addChildNode(node);
        nodes.push_back(node);
    }
    snap();
    // Five nodes share one geometry, so the renderer should hold one mesh and draw it in a single
    // batch of five instances.
    EXPECT_EQ(renderer->cachedMeshCount(), 1u);
    ASSERT_EQ(renderer->lastDrawList().batches().size(), 1u);
    EXPECT_EQ(renderer->lastDrawList().batches()[0].instanceCount, 5u);
    // The scene, the vector and the local pointer all keep the geometry alive, so all three must
    // let go. The count is then read after another picture, once the renderer has drawn without
    // it.
    for (auto& node : nodes) node->removeFromParentNode();
    nodes.clear();
    geometry.reset();
    snap();
    EXPECT_EQ(renderer->cachedMeshCount(), 0u);
}

TEST_F(RenderFixture, CameraImageIsTheRoomWithoutContent) {
    const Image before = renderer->renderCameraImage(*platform, kWidth, kHeight);
    addSphere({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.2f);
    const Image after = renderer->renderCameraImage(*platform, kWidth, kHeight);
    // An exact match is required: the red sphere stands in the middle of the view, so any trace of
    // it would show here.
    EXPECT_EQ(largestDifference(before, after), 0);
    EXPECT_FALSE(isRed(pixelAt(after, kWidth / 2, kHeight / 2)));
}

TEST_F(RenderFixture, CaptureHookRenderingTheCameraImageLeavesTheFrameIntact) {
    // The session's frame renders its captured image through the renderer,
    // and the feature-point overlay asks for that frame mid-draw.
    platform->session().setCapturedImageProvider([this] { return renderer->renderCameraImage(*platform, 39, 84); });
    platform->session().run(ARWorldTrackingConfiguration{});
    platform->runLoop().runFrames(90);
    addSphere({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    SceneViewOptions options = steadyOptions();
    options.debugOptions = showFeaturePoints;
    const Image image = snap(options);
    // The nested picture is 39 by 84. The full width and the red centre show that the outer
    // drawing kept its own size and target after the inner one finished.
    ASSERT_EQ(image.width, kWidth);
    EXPECT_TRUE(isRed(pixelAt(image, kWidth / 2, kHeight / 2)));
    const auto current = platform->session().currentFrame();
    ASSERT_TRUE(current.has_value());
    // The width of 39 identifies the provider's picture, and the brightness check rules out a
    // blank one.
    EXPECT_EQ(current->capturedImage.width, 39);
    EXPECT_GT(meanBrightness(current->capturedImage), 40.0);
}

TEST_F(RenderFixture, DrawScreenFillsTheBoundFramebuffer) {
    addSphere({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    RenderTarget target(GL_RGBA8, false);
    // drawScreen is given a size but no target and draws into whatever framebuffer is bound, so
    // the bind has to come first.
    ASSERT_TRUE(target.bind(kWidth, kHeight));
    renderer->drawScreen(*platform, steadyOptions(), kWidth, kHeight);
    const Image drawn = readFramebuffer(target.framebuffer(), kWidth, kHeight);
    EXPECT_TRUE(isRed(pixelAt(drawn, kWidth / 2, kHeight / 2)));
    EXPECT_LE(largestDifference(drawn, renderer->screenshot(*platform, steadyOptions(), kWidth, kHeight)), 1);
}

TEST_F(RenderFixture, ScreenshotIncludesTheChromeAndSnapshotDoesNot) {
    auto panel = std::make_shared<UIView>(Rect{20.0f, 600.0f, 120.0f, 120.0f});
    panel->setBackgroundColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
    platform->chrome().rootView().addSubview(panel);
    // The chrome is laid out in points and the image in pixels, at 195 / 390 = 0.5 pixels per
    // point. The panel's centre (80, 660) becomes pixel (40, 330), well inside its 60 by 60 pixel
    // area.
    const int x = 80 * kWidth / 390, y = 660 * kWidth / 390;
    const Image snapshot = snap();
    const Image screenshot = renderer->screenshot(*platform, steadyOptions(), kWidth, kHeight);
    const Rgb inChrome = pixelAt(screenshot, x, y);
    EXPECT_GT(inChrome.b, 230);
    EXPECT_LT(inChrome.r, 30);
    EXPECT_LT(pixelAt(snapshot, x, y).b, 200) << "the snapshot shows the room there";
    // Away from the chrome both show the same AR view.
    const Rgb a = pixelAt(snapshot, kWidth / 2, 40), b = pixelAt(screenshot, kWidth / 2, 40);
    // Row 40 corresponds to 80 points, far above the panel's top at 600, so the two pictures
    // should agree there apart from rounding.
    EXPECT_NEAR(a.g, b.g, 2);
}

}  // namespace
}  // namespace vantiro::testing
