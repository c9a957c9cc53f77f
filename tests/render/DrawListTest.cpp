// The draw list without OpenGL: what is skipped, culled, batched and in which order.
#include "render/DrawList.h"

#include "platform/foundation/Viewport.h"
#include "platform/scene/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <limits>
#include <map>
#include <utility>

namespace vantiro {
namespace {

// GoogleTest constructs a new fixture for each test, so every test starts with an empty root and
// an unused list. A test hangs nodes with add(), changes them if needed, calls build() and then
// reads batches(). A batch does not hold its instances: firstInstance and instanceCount mark its
// run within instances().
class DrawListTest : public ::testing::Test {
protected:
    // The camera at the origin looking along -z, as the scene's default.
    const Matrix4 view{1.0f};
    // The pixel sizes quoted in the tests below hold for the default viewport. With another height
    // or field of view the same distances could give other mesh details.
    const Matrix4 projection = Viewport{}.projection();
    std::shared_ptr<Node> root = Node::make();
    // Nodes added without a geometry share this one object, so tests find its batch by comparing
    // pointers. Changing its material would change all those nodes at once, which is why tests
    // that alter a material make their own geometry.
    std::shared_ptr<Geometry> ball = Geometry::sphere(0.1f);
    DrawList list;

    // A null geometry means the shared ball and a null parent means the root. The position is
    // relative to the parent. The node is returned already hung in the tree, so a test can still
    // change it before the next build.
    std::shared_ptr<Node> add(const Vector3& position, std::shared_ptr<Geometry> geometry = nullptr,
                              const std::shared_ptr<Node>& parent = nullptr) {
        auto node = Node::make(geometry ? geometry : ball);
        node->setPosition(position);
        (parent ? parent : root)->addChildNode(node);
        return node;
    }
    // Builds with culling on, the second option. Each build replaces the result of the one before,
    // so a test may change the tree or the options and build again on the same list.
    void build(std::uint32_t highlightMask = 0) { list.build(*root, view, projection, {highlightMask, true}); }
    std::size_t instanceTotal() const {
        std::size_t total = 0;
        for (const auto& batch : list.batches()) total += batch.instanceCount;
        return total;
    }
};

TEST_F(DrawListTest, NodesSharingGeometryBecomeOneInstancedBatch) {
    for (int i = 0; i < 4; ++i) add({0.2f * static_cast<float>(i), 0.0f, -2.0f});
    auto other = Geometry::box(0.1f, 0.1f, 0.1f);
    add({0.0f, 0.3f, -2.0f}, other);
    build();
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(instanceTotal(), 5u);
    for (const auto& batch : list.batches()) {
        EXPECT_FALSE(batch.translucent);
        // Four balls against one box: the pointer tells which batch is which, so the test does not
        // depend on the order of the two.
        EXPECT_EQ(batch.instanceCount, batch.geometry->get() == ball.get() ? 4u : 1u);
        // Every instance of the batch holds the world matrix of a node with that geometry.
        for (std::uint32_t i = 0; i < batch.instanceCount; ++i) {
            // glm stores matrices by column, so model[3] is the translation. The nodes hang
            // directly under an unmoved root, which makes their world z the -2 they were given.
            const Matrix4& model = list.instances()[batch.firstInstance + i].model;
            EXPECT_FLOAT_EQ(model[3].z, -2.0f);
        }
    }
}

TEST_F(DrawListTest, SpheresSmallOnScreenAskForCoarserMeshesAndBatchByDetail) {
    // A 0.1 m sphere covers about 36 px at 2 m, about 7 px at 10 m, and 3 px at 25 m on the 844-px screen.
    add({0.0f, 0.0f, -2.0f});
    add({0.0f, 0.0f, -10.0f});
    add({0.0f, 0.0f, -25.0f});
    auto shrunk = add({0.3f, 0.0f, -2.0f});
    // At 2 m the full ball covers about 36 px, so a scale of 0.05 leaves about 1.8 px. That is
    // below the 3 px of the ball at 25 m, and both land in detail 2, hence the count of two there.
    shrunk->setScale(Vector3(0.05f));  // the world scale counts: 5 mm at 2 m
    add({0.0f, 0.0f, -25.0f}, Geometry::box(0.02f, 0.02f, 0.02f));
    build();

    // Sums instances per geometry and detail, where 0 is the full mesh and higher numbers are
    // coarser. The lookups below stand in extra parentheses because the commas inside their braces
    // would otherwise split the macro's arguments.
    std::map<std::pair<const Geometry*, int>, std::uint32_t> counts;
    for (const auto& batch : list.batches()) counts[{batch.geometry->get(), batch.detail}] += batch.instanceCount;
    EXPECT_EQ((counts[{ball.get(), 0}]), 1u);
    EXPECT_EQ((counts[{ball.get(), 1}]), 1u);
    EXPECT_EQ((counts[{ball.get(), 2}]), 2u);
    for (const auto& batch : list.batches()) {
        if (batch.geometry->get() != ball.get()) {
            EXPECT_EQ(batch.detail, 0) << "only spheres change their mesh";
        }
    }
    EXPECT_EQ(sphereDetailFor(std::numeric_limits<float>::max()), 0) << "a sphere around the eye keeps its full mesh";
}

// Six nodes go in and two come out. The children of the hidden and the clear node are visible in
// themselves, so only their parent's state can drop them. The other pair gives 0.5 and 0.5 * 0.5 =
// 0.25.
TEST_F(DrawListTest, HiddenAndInvisibleSubtreesAreSkippedAndOpacityMultiplies) {
    auto hidden = add({0.0f, 0.0f, -2.0f});
    hidden->setHidden(true);
    add({0.0f, 0.0f, -2.0f}, nullptr, hidden);
    auto clear = add({0.0f, 0.0f, -2.0f});
    clear->setOpacity(0.0f);
    add({0.0f, 0.0f, -2.0f}, nullptr, clear);
    auto half = add({0.0f, 0.0f, -2.0f});
    half->setOpacity(0.5f);
    auto quarter = add({0.0f, 0.0f, 0.0f}, nullptr, half);  // relative to its parent
    quarter->setOpacity(0.5f);
    build();
    ASSERT_EQ(list.batches().size(), 2u);
    std::vector<float> opacities;
    for (const auto& batch : list.batches()) {
        EXPECT_TRUE(batch.translucent);
        opacities.push_back(list.instances()[batch.firstInstance].opacity);
    }
    // Both remaining balls lie at the same place, so depth does not say which comes first. Sorting
    // the values keeps the test free of that order.
    std::sort(opacities.begin(), opacities.end());
    EXPECT_FLOAT_EQ(opacities[0], 0.25f);
    EXPECT_FLOAT_EQ(opacities[1], 0.5f);
}

TEST_F(DrawListTest, CullsWhatLiesOutsideTheFrustum) {
    add({0.0f, 0.0f, 2.0f});     // behind
    add({50.0f, 0.0f, -2.0f});   // far to the right
    add({0.0f, 0.0f, -2000.0f}); // past the far plane
    add({0.0f, 0.0f, -2.0f});    // in view
    add({0.0f, 0.0f, 0.05f});    // around the camera: its box holds the eye
    build();
    EXPECT_EQ(instanceTotal(), 2u);
    // Drawn and culled nodes together account for all five: 2 + 3.
    EXPECT_EQ(list.culledCount(), 3u);
    list.build(*root, view, projection, {0, false});
    EXPECT_EQ(instanceTotal(), 5u) << "culling can be switched off";
}

// The nodes are added in an order unlike the expected one, so insertion order cannot pass the
// test. Rendering order outranks everything else: early (-1) goes first although it is
// translucent, and late (5) goes last although it is opaque. Within order 0 the opaque ball
// precedes the glass, and the glass at 3 m precedes the glass at 1 m. The three translucent nodes
// get there by different means: material transparency, diffuse alpha and node opacity.
TEST_F(DrawListTest, OrderIsRenderingOrderThenOpaqueThenTranslucentFarthestFirst) {
    auto nearGlass = add({0.0f, 0.0f, -1.0f}, Geometry::sphere(0.1f));
    nearGlass->geometry()->firstMaterial()->transparency = 0.5f;
    auto farGlass = add({0.0f, 0.0f, -3.0f}, Geometry::sphere(0.1f));
    farGlass->geometry()->firstMaterial()->diffuse = LinearColor(1.0f, 1.0f, 1.0f, 0.5f);
    add({0.0f, 0.0f, -2.0f});  // opaque
    auto late = add({0.0f, 0.0f, -2.0f}, Geometry::box(0.1f, 0.1f, 0.1f));
    late->setRenderingOrder(5);
    auto early = add({0.0f, 0.0f, -2.0f}, Geometry::cylinder(0.1f, 0.1f));
    early->setOpacity(0.5f);
    early->setRenderingOrder(-1);
    build();
    const auto& batches = list.batches();
    ASSERT_EQ(batches.size(), 5u);
    EXPECT_EQ(batches[0].geometry->get(), early->geometry().get());
    EXPECT_EQ(batches[1].geometry->get(), ball.get());
    EXPECT_EQ(batches[2].geometry->get(), farGlass->geometry().get());
    EXPECT_EQ(batches[3].geometry->get(), nearGlass->geometry().get());
    EXPECT_EQ(batches[4].geometry->get(), late->geometry().get());
    // Depth grows with distance from the camera, so farthest first means descending depth.
    EXPECT_GT(batches[2].depth, batches[3].depth);
}

// One shared bit is enough to highlight a node: with mask 2, both 2 and 3 match (3 & 2 = 2), while
// the node left at its default mask does not. With mask 0 no node can match, so all three fall
// back into one batch.
TEST_F(DrawListTest, HighlightedNodesBatchApart) {
    add({0.0f, 0.0f, -2.0f});
    add({0.2f, 0.0f, -2.0f})->setCategoryBitMask(2);
    add({0.4f, 0.0f, -2.0f})->setCategoryBitMask(3);
    build(2);
    ASSERT_EQ(list.batches().size(), 2u);
    for (const auto& batch : list.batches()) EXPECT_EQ(batch.instanceCount, batch.highlighted ? 2u : 1u);
    build(0);
    ASSERT_EQ(list.batches().size(), 1u) << "without a technique nothing is highlighted";
    EXPECT_FALSE(list.batches()[0].highlighted);
}

// The material's diffuse holds either a colour or an image name. The name alone makes the batch
// translucent here, with no opacity or transparency set.
TEST_F(DrawListTest, TexturedMaterialsBlend) {
    auto sticker = Geometry::plane(0.1f, 0.1f);
    sticker->firstMaterial()->diffuse = std::string("Sticker 1");
    add({0.0f, 0.0f, -2.0f}, sticker);
    build();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_TRUE(list.batches()[0].translucent);
}

// A brush lays every tip as a new sphere and material: tips that look alike
// still become one batch; any difference a viewer would see keeps them apart.
TEST_F(DrawListTest, SeparateGeometriesThatLookAlikeBecomeOneBatch) {
    // Each call makes a new geometry and a new material, so no two tips share a pointer and
    // batching them has to rest on what they contain. The optional change runs last and overrides
    // the common look.
    const auto tip = [](const std::function<void(Geometry&)>& change = {}) {
        auto geometry = Geometry::sphere(0.01f);
        geometry->firstMaterial()->diffuse = LinearColor(0.1f, 0.5f, 0.9f, 1.0f);
        geometry->firstMaterial()->lightingModel = LightingModel::lambert;
        if (change) change(*geometry);
        return geometry;
    };
    for (int i = 0; i < 50; ++i) add({0.01f * static_cast<float>(i), 0.0f, -2.0f}, tip());
    build();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].instanceCount, 50u);

    struct Case {
        const char* what;
        std::function<std::shared_ptr<Geometry>()> make;
    };
    // Each entry departs from the plain tip in one respect. Size and shape are given when a
    // geometry is created, so those two cases build their own and repeat the tip's colour and
    // lighting model.
    const Case cases[] = {
        {"another colour", [&] { return tip([](Geometry& g) { g.firstMaterial()->diffuse = LinearColor(1.0f, 0.0f, 0.0f, 1.0f); }); }},
        {"another lighting model", [&] { return tip([](Geometry& g) { g.firstMaterial()->lightingModel = LightingModel::constant; }); }},
        {"an emission", [&] { return tip([](Geometry& g) { g.firstMaterial()->emission = LinearColor(0.2f, 0.2f, 0.2f, 1.0f); }); }},
        {"metalness", [&] { return tip([](Geometry& g) { g.firstMaterial()->metalness = 1.0f; }); }},
        {"another size", [] {
             auto g = Geometry::sphere(0.02f);
             g->firstMaterial()->diffuse = LinearColor(0.1f, 0.5f, 0.9f, 1.0f);
             g->firstMaterial()->lightingModel = LightingModel::lambert;
             return g;
         }},
        {"another shape", [] {
             auto g = Geometry::box(0.02f, 0.02f, 0.02f);
             g->firstMaterial()->diffuse = LinearColor(0.1f, 0.5f, 0.9f, 1.0f);
             g->firstMaterial()->lightingModel = LightingModel::lambert;
             return g;
         }},
        {"an image", [&] { return tip([](Geometry& g) { g.firstMaterial()->emission = std::string("Sticker 1"); }); }},
    };
    // The 50 tips stay in the tree, so two batches means the tips in one and the odd node in the
    // other. The odd node must be removed after its case, or the next case would count it too.
    for (const auto& c : cases) {
        auto odd = add({0.0f, 0.1f, -2.0f}, c.make());
        build();
        EXPECT_EQ(list.batches().size(), 2u) << c.what;
        odd->removeFromParentNode();
    }
}

TEST_F(DrawListTest, SmallOpaquePlainSpheresBecomeImpostorsInOneBatch) {
    // Seen at 2, 10 and 25 m the ball covers 36, 7 and 3 pixels: the last two are small.
    add({0.0f, 0.0f, -2.0f});
    add({0.0f, 0.0f, -10.0f});
    add({0.1f, 0.0f, -25.0f});
    DrawListOptions options;
    options.sphereImpostors = true;
    list.build(*root, view, projection, options);
    std::uint32_t traced = 0, meshed = 0;
    // The conditional yields a reference to one of the two counters, and += adds to that one. As
    // meshes, the two small balls would need separate batches for details 1 and 2; as impostors
    // they share one.
    for (const auto& batch : list.batches()) (batch.impostor ? traced : meshed) += batch.instanceCount;
    EXPECT_EQ(traced, 2u);
    EXPECT_EQ(meshed, 1u) << "a sphere large on screen keeps its mesh";
    ASSERT_EQ(list.batches().size(), 2u) << "impostors of every small size share one batch";

    struct Case {
        const char* what;
        std::function<void(Node&)> change;
    };
    // Each change is made to a sphere at 10 m, a distance at which the plain ball above became an
    // impostor, so size is not what rules it out. The squashed one no longer has the same radius
    // along every axis.
    const Case cases[] = {
        {"translucent", [](Node& n) { n.setOpacity(0.5f); }},
        {"squashed", [](Node& n) { n.setScale({1.0f, 0.5f, 1.0f}); }},
        {"textured", [](Node& n) { n.geometry()->firstMaterial()->diffuse = std::string("Sticker 1"); }},
    };
    for (const auto& c : cases) {
        auto odd = add({0.3f, 0.0f, -10.0f}, Geometry::sphere(0.1f));
        c.change(*odd);
        list.build(*root, view, projection, options);
        for (const auto& batch : list.batches()) {
            if (batch.geometry->get() == odd->geometry().get()) {
                EXPECT_FALSE(batch.impostor) << c.what;
            }
        }
        odd->removeFromParentNode();
    }
    list.build(*root, view, projection);
    for (const auto& batch : list.batches()) EXPECT_FALSE(batch.impostor) << "only when the renderer asks";
}

TEST_F(DrawListTest, ModelsSmallOnScreenAskForSimplifiedMeshesWithinAPixel) {
    auto model = Geometry::mesh(makeSphereMesh(0.1f));  // a model, not a primitive sphere
    add({0.0f, 0.0f, -1.0f}, model);
    add({0.0f, 0.0f, -40.0f}, model);
    add({0.0f, 0.0f, -40.0f}, Geometry::box(0.2f, 0.2f, 0.2f));
    DrawListOptions options;
    options.simplifyModels = true;
    list.build(*root, view, projection, options);
    // Two nodes share the model and differ only in distance, so the key pairs the geometry's kind
    // with the world z to tell them apart.
    std::map<std::pair<GeometryKind, float>, std::uint8_t> details;
    for (const auto& batch : list.batches()) {
        for (std::uint32_t i = 0; i < batch.instanceCount; ++i) {
            details[{batch.geometry->get()->kind(), list.instances()[batch.firstInstance + i].model[3].z}] = batch.detail;
        }
    }
    EXPECT_EQ((details[{GeometryKind::mesh, -1.0f}]), 0u) << "large on screen: its own mesh";
    EXPECT_GT((details[{GeometryKind::mesh, -40.0f}]), 0u);
    EXPECT_EQ((details[{GeometryKind::box, -40.0f}]), 0u) << "primitives other than spheres have one mesh";
    build();
    for (const auto& batch : list.batches()) EXPECT_EQ(batch.detail, 0u) << "only when the renderer asks";
    // At every size, the level's error over the model's extent (at most its bounding sphere's diameter) stays within a pixel.
    for (float pixelRadius = 0.5f; pixelRadius < 400.0f; pixelRadius *= 1.05f) {
        // The error is a fraction of the model's extent, so multiplying by the diameter in pixels
        // gives the error on screen. At a radius of 50 px the extent is 100 px, and the chosen
        // level may be off by at most 0.01. The loop grows the radius by 5% a step to cover small
        // and large sizes alike.
        EXPECT_LE(meshSimplificationError(meshDetailFor(pixelRadius)) * 2.0f * pixelRadius, 1.0f) << pixelRadius;
    }
}

// Three nodes yield five instances. The two unfaded ones are each split into an opaque part and a
// glass part, giving two batches of two, while the faded one stays whole as a single instance with
// all its parts.
TEST_F(DrawListTest, ModelsWithGlassBatchTheirOpaquePartsAndSortOnlyTheGlass) {
    auto model = Geometry::box(0.1f, 0.1f, 0.1f);
    auto glass = Material::make();
    glass->transparency = 0.4f;
    model->materials = {Material::make(), glass};
    add({0.0f, 0.0f, -2.0f}, model);
    add({0.2f, 0.0f, -3.0f}, model);
    add({0.4f, 0.0f, -4.0f}, model)->setOpacity(0.5f);  // faded as a whole: drawn whole, with blending
    build();
    std::map<std::pair<bool, DrawParts>, std::uint32_t> instances;
    for (const auto& batch : list.batches()) instances[{batch.translucent, batch.parts}] += batch.instanceCount;
    EXPECT_EQ((instances[{false, DrawParts::opaque}]), 2u);
    EXPECT_EQ((instances[{true, DrawParts::translucent}]), 2u);
    EXPECT_EQ((instances[{true, DrawParts::all}]), 1u);
    // The faded model lies farthest, then the two glass parts in one draw, farthest first.
    ASSERT_EQ(list.batches().size(), 3u);
    // The opaque parts come first and the faded model at 4 m second, which leaves the glass as the
    // third batch. Its instances must run from 3 m to 2 m, the reverse of the order in which the
    // nodes were added.
    const DrawBatch& glassParts = list.batches()[2];
    ASSERT_EQ(glassParts.parts, DrawParts::translucent);
    EXPECT_EQ(glassParts.instanceCount, 2u);
    EXPECT_FLOAT_EQ(list.instances()[glassParts.firstInstance].model[3].z, -3.0f);
    EXPECT_FLOAT_EQ(list.instances()[glassParts.firstInstance + 1].model[3].z, -2.0f);
}

// Bounds worked out from a shape's dimensions alone must agree with those of its mesh on every
// axis. A change to how a primitive's mesh is sized or centred has to be matched in localBoundsOf.
TEST(ShapeDescriptionTest, PrimitiveBoundsFromTheirSizeMatchTheirMeshes) {
    const std::shared_ptr<Geometry> shapes[] = {Geometry::sphere(0.3f), Geometry::box(0.2f, 0.4f, 0.6f, 0.05f),
                                                Geometry::plane(0.5f, 0.25f), Geometry::cylinder(0.1f, 0.8f)};
    for (const auto& shape : shapes) {
        const BoundingBox fromSize = localBoundsOf(*shape);
        const BoundingBox fromMesh = shape->boundingBox();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(fromSize.min[axis], fromMesh.min[axis], 1e-5f) << static_cast<int>(shape->kind()) << " axis " << axis;
            EXPECT_NEAR(fromSize.max[axis], fromMesh.max[axis], 1e-5f) << static_cast<int>(shape->kind()) << " axis " << axis;
        }
    }
}

// The first build grows the storage and the second, over an unchanged tree, must fit into it.
// Equal data() pointers show that neither array was reallocated or swapped for a new one.
TEST_F(DrawListTest, SteadyFramesReuseTheirStorage) {
    for (int i = 0; i < 200; ++i) add({0.01f * static_cast<float>(i), 0.0f, -2.0f});
    build();
    const auto* instances = list.instances().data();
    const auto* batches = list.batches().data();
    build();
    EXPECT_EQ(list.instances().data(), instances);
    EXPECT_EQ(list.batches().data(), batches);
}

}  // namespace
}  // namespace vantiro
