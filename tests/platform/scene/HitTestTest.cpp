#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

constexpr float kHalfPi = 1.57079632679f;

class HitTest : public ::testing::Test {
protected:
    HitTest() {
        scene.setPointOfView(camera);
        scene.rootNode()->addChildNode(camera);
    }

    // The box is centred on the position, so its near face lies half the size closer to the
    // camera.
    std::shared_ptr<Node> addBox(const Vector3& position, const std::string& name, float size = 1.0f) {
        auto node = Node::make(Geometry::box(size, size, size));
        node->setName(name);
        node->setPosition(position);
        scene.rootNode()->addChildNode(node);
        return node;
    }

    // The middle of the viewport corresponds to the ray straight ahead of the camera.
    std::vector<HitTestResult> centre(const HitTestOptions& options = {}) {
        return scene.hitTest(Vector2(viewport.width / 2, viewport.height / 2), viewport, options);
    }

    static std::vector<std::string> names(const std::vector<HitTestResult>& results) {
        std::vector<std::string> out;
        for (const auto& r : results) out.push_back(r.node->name());
        return out;
    }

    Scene scene;
    Viewport viewport;
    std::shared_ptr<Node> camera = Node::make();
};

TEST_F(HitTest, ResultsAreNearestFirstWithCoordinatesAndDistance) {
    // The boxes are added out of order, so insertion order can't pass for sorting by distance.
    addBox({0, 0, -15}, "far");
    addBox({0, 0, -5}, "near");
    addBox({0, 0, -10}, "middle");
    // Spans x from 2.5 to 3.5, so the ray along x = 0 misses it.
    addBox({3, 0, -7}, "aside");
    const auto results = centre();
    EXPECT_EQ(names(results), (std::vector<std::string>{"near", "middle", "far"}));
    // Guards the indexing below; a failed comparison of the names alone would let the test run on.
    ASSERT_EQ(results.size(), 3u);
    // The box is centred at z = -5 with size 1, so the ray enters at -4.5. In the box's own space
    // that is z = 0.5, on the face whose normal points back at the camera.
    EXPECT_NEAR(results[0].distance, 4.5f, 1e-4f);
    EXPECT_NEAR(results[0].worldCoordinates.z, -4.5f, 1e-4f);
    EXPECT_NEAR(results[0].localCoordinates.z, 0.5f, 1e-4f);
    EXPECT_NEAR(results[0].worldNormal.z, 1.0f, 1e-4f);
    EXPECT_NEAR(results[2].distance, 14.5f, 1e-4f);
}

TEST_F(HitTest, FirstFoundOnlyReturnsOneHit) {
    addBox({0, 0, -15}, "far");
    addBox({0, 0, -5}, "near");
    addBox({0, 0, -10}, "middle");
    const auto results = centre({.firstFoundOnly = true});
    ASSERT_EQ(results.size(), 1u);
    // Whichever box it found, the hit lies on that box's near face.
    EXPECT_NEAR(results[0].distance, -results[0].node->position().z - 0.5f, 1e-4f);
    // No box has bit 4 in its category, so stopping at the first hit must not bypass the filter.
    EXPECT_TRUE(centre({.firstFoundOnly = true, .categoryBitMask = 4}).empty());
}

TEST_F(HitTest, CameraTransformAndScreenPointsChooseTheRay) {
    addBox({-5, 0, 0}, "west");
    addBox({0, 0, -5}, "north");
    // A quarter turn about y carries the view direction from -z to -x.
    camera->setEulerAngles(Vector3(0, kHalfPi, 0));  // now looking along -x
    EXPECT_EQ(names(centre()), (std::vector<std::string>{"west"}));
    // A point near the top edge looks upwards and misses.
    EXPECT_TRUE(scene.hitTest(Vector2(viewport.width / 2, 5), viewport).empty());
    // A projected point hits what projects there.
    camera->setEulerAngles(Vector3(0.0f));
    // The ray to this box passes the one at z = -5 at an x of about 1.1 to 1.4, clear of its edge
    // at 0.5, so the target is the sole hit.
    auto target = addBox({2, 1, -8}, "target", 0.5f);
    // Projecting and hit testing must be exact opposites for the same viewport and camera.
    const Vector2 onScreen = viewport.project(scene.cameraTransform(), target->worldPosition());
    EXPECT_EQ(names(scene.hitTest(onScreen, viewport)), (std::vector<std::string>{"target"}));
}

TEST_F(HitTest, HiddenAndTransparentNodesAreSkippedUnlessAsked) {
    struct Case {
        const char* what;
        bool hideNode;
        bool hideParent;
        float opacity;
    };
    // Each case hides the sphere in exactly one way, so a failure points at the rule that broke.
    const Case cases[] = {{"hidden node", true, false, 1.0f}, {"hidden parent", false, true, 1.0f}, {"opacity 0", false, false, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the spheres of earlier cases off the ray.
        Scene local;
        auto parent = Node::make();
        auto node = Node::make(Geometry::sphere(1.0f));
        node->setPosition(Vector3(0, 0, -5));
        parent->addChildNode(node);
        local.rootNode()->addChildNode(parent);
        node->setHidden(c.hideNode);
        parent->setHidden(c.hideParent);
        node->setOpacity(c.opacity);
        const Ray ray{Vector3(0.0f), Vector3(0, 0, -1)};
        EXPECT_TRUE(local.hitTest(ray).empty());
        // Turning the option off must bring back all three cases, zero opacity included.
        EXPECT_EQ(local.hitTest(ray, {.ignoreHidden = false}).size(), 1u);
    }
}

TEST_F(HitTest, CategoryMaskFilters) {
    addBox({0, 0, -5}, "normal");
    auto highlighted = addBox({0, 0, -8}, "highlighted");
    // The category changes after the box has joined the scene, and the query must use the new
    // value.
    highlighted->setCategoryBitMask(2);
    EXPECT_EQ(names(centre({.categoryBitMask = 2})), (std::vector<std::string>{"highlighted"}));
    EXPECT_EQ(names(centre({.categoryBitMask = 1})), (std::vector<std::string>{"normal"}));
    // With no mask given, both categories are found.
    EXPECT_EQ(centre().size(), 2u);
}

TEST_F(HitTest, TrianglesDecideUnlessBoundingBoxOnly) {
    auto ball = Node::make(Geometry::sphere(1.0f));
    ball->setPosition(Vector3(0, 0, -5));
    scene.rootNode()->addChildNode(ball);
    // Through the corner of the sphere's box: outside the sphere itself.
    const Ray corner{Vector3(0.9f, 0.9f, 0), Vector3(0, 0, -1)};
    EXPECT_TRUE(scene.hitTest(corner).empty());
    const auto boxHits = scene.hitTest(corner, {.boundingBoxOnly = true});
    ASSERT_EQ(boxHits.size(), 1u);
    // The front of the bounding box is at -5 + 1 = -4.
    EXPECT_NEAR(boxHits[0].distance, 4.0f, 1e-4f);
    // Through the middle the sphere's surface is 4 m away.
    const auto hits = scene.hitTest(Ray{Vector3(0.0f), Vector3(0, 0, -1)});
    ASSERT_EQ(hits.size(), 1u);
    // The tolerance is wider than for boxes because flat triangles just approximate the round
    // surface.
    EXPECT_NEAR(hits[0].distance, 4.0f, 0.01f);
}

TEST_F(HitTest, DistancesAreInWorldUnitsForScaledAndRotatedNodes) {
    auto parent = Node::make();
    // In the node's own units the plane would be 3 away, so the expected 6 fails if the distance
    // is not converted back to world units.
    parent->setScale(Vector3(2.0f));
    parent->setEulerAngles(Vector3(0, 0.5f, 0));
    auto node = Node::make(Geometry::plane(1, 1));
    node->setPosition(Vector3(0, 0, 0));
    parent->setPosition(Vector3(0, 0, -6));
    parent->addChildNode(node);
    scene.rootNode()->addChildNode(parent);
    const auto hits = centre();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 6.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hits[0].localCoordinates), 0.0f, 1e-4f);
}

// The tree must follow moves, re-parenting, removal and addition after it was built.
TEST_F(HitTest, TreeStaysCorrectAsNodesMoveJoinAndLeave) {
    std::vector<std::shared_ptr<Node>> grid;
    for (int x = 0; x < 30; ++x) {
        // The 900 boxes start at x = 10, so none of them lies on the rays at x = 0 and x = -20.
        for (int y = 0; y < 30; ++y) grid.push_back(addBox({x * 2.0f + 10.0f, y * 2.0f, -10.0f}, "grid", 0.5f));
    }
    auto mover = addBox({0, 0, -10}, "mover", 0.5f);
    const Ray ahead{Vector3(0.0f), Vector3(0, 0, -1)};
    const Ray left{Vector3(-20, 0, 0), Vector3(0, 0, -1)};
    EXPECT_EQ(names(scene.hitTest(ahead)), (std::vector<std::string>{"mover"}));
    // Read after the first query, when the tree already exists, so its initial build is not
    // counted against the later steps.
    const auto rebuilds = scene.hitTestTreeRebuilds();

    mover->setPosition(Vector3(-20, 0, -10));
    EXPECT_TRUE(scene.hitTest(ahead).empty());
    EXPECT_EQ(names(scene.hitTest(left)), (std::vector<std::string>{"mover"}));

    // Moving an ancestor moves the leaf too.
    auto holder = Node::make();
    scene.rootNode()->addChildNode(holder);
    // The holder sits at the origin, so the new parent leaves the mover's world position at x =
    // -20.
    holder->addChildNode(mover);
    EXPECT_EQ(names(scene.hitTest(left)), (std::vector<std::string>{"mover"}));
    // The mover keeps its local x of -20, and the holder's 20 brings it to 0 in the world, onto
    // the other ray.
    holder->setPosition(Vector3(20, 0, 0));
    EXPECT_EQ(names(scene.hitTest(ahead)), (std::vector<std::string>{"mover"}));
    EXPECT_TRUE(scene.hitTest(left).empty());

    // A grid node moved far away and back; one removed; one added.
    grid[5]->setPosition(Vector3(0, 0, -30));
    EXPECT_EQ(names(scene.hitTest(ahead)), (std::vector<std::string>{"mover", "grid"}));
    mover->removeFromParentNode();
    EXPECT_EQ(names(scene.hitTest(ahead)), (std::vector<std::string>{"grid"}));
    addBox({0, 0, -3}, "added");
    EXPECT_EQ(names(scene.hitTest(ahead)), (std::vector<std::string>{"added", "grid"}));
    EXPECT_EQ(scene.hitTestTreeRebuilds(), rebuilds) << "joins and leaves update the tree in place";

    // Queries with nothing changed, or only moves, reuse the tree.
    const auto settled = scene.hitTestTreeRebuilds();
    scene.hitTest(ahead);
    // Moves the whole grid by one unit in depth. The box on the ray goes from -30 to -31 and stays
    // behind the added one, so the result is the same while all grid bounds have changed.
    for (auto& node : grid) node->setPosition(node->position() + Vector3(0, 0, -1));
    EXPECT_EQ(names(scene.hitTest(ahead)), (std::vector<std::string>{"added", "grid"}));
    EXPECT_EQ(scene.hitTestTreeRebuilds(), settled);
}

// A moved node tells the tree about its own leaf at once and about the
// leaves below it only when the tree is next used, so the leaves under a
// moving ancestor must be found where they are whatever happened between:
// frames nobody hit-tested, a hit test every frame (the tree refits in the
// update), both levels moving, the ancestor leaving and joining again.
TEST_F(HitTest, LeavesUnderAMovedAncestorAreFoundWhereTheyAre) {
    const struct {
        const char* name;
        bool hitTestEveryFrame;
        bool outerMovesToo;
        bool leavesAndJoinsAgain;
    } cases[] = {
        {"frames nobody hit-tested", false, false, false},
        {"a hit test every frame", true, false, false},
        {"the grandparent moves too", false, true, false},
        {"the grandparent moves too, hit-tested every frame", true, true, false},
        {"the moved holder leaves and joins again", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene stage;
        auto outer = Node::make();
        auto holder = Node::make();
        auto box = Node::make(Geometry::box(0.5f, 0.5f, 0.5f));
        box->setName("box");
        box->setPosition(Vector3(0, 0, -10));
        holder->addChildNode(box);
        outer->addChildNode(holder);
        stage.rootNode()->addChildNode(outer);
        const auto hitsAt = [&](float x) { return names(stage.hitTest(Ray{Vector3(x, 0, 0), Vector3(0, 0, -1)})); };
        ASSERT_EQ(hitsAt(0), (std::vector<std::string>{"box"}));

        holder->runAction(Action::moveBy(Vector3(4, 0, 0), 1.0));
        if (c.outerMovesToo) outer->runAction(Action::moveBy(Vector3(2, 0, 0), 1.0));
        const float end = c.outerMovesToo ? 6.0f : 4.0f;
        for (int frame = 0; frame <= 4; ++frame) {
            stage.update(frame * 0.25);
            if (!c.hitTestEveryFrame) continue;
            const float x = end * static_cast<float>(frame) * 0.25f;
            EXPECT_EQ(hitsAt(x), (std::vector<std::string>{"box"})) << "frame " << frame;
        }
        if (c.leavesAndJoinsAgain) {
            holder->removeFromParentNode();
            holder->setPosition(Vector3(7, 0, 0));
            outer->addChildNode(holder);
        }
        const float x = c.leavesAndJoinsAgain ? 7.0f : end;
        EXPECT_EQ(hitsAt(x), (std::vector<std::string>{"box"}));
        EXPECT_TRUE(hitsAt(0).empty()) << "not where it started";
    }
}

// A node the scene listed as moved may leave it, go to another scene, move
// there and be freed: the other scene finds its leaves where they are, and
// the first never reaches it again (the sanitiser build checks the memory).
TEST_F(HitTest, AMovedNodeThatLeavesForAnotherSceneIsFoundThereOnly) {
    auto other = std::make_unique<Scene>();
    auto holder = Node::make();
    auto box = Node::make(Geometry::box(0.5f, 0.5f, 0.5f));
    box->setName("box");
    box->setPosition(Vector3(0, 0, -10));
    holder->addChildNode(box);
    scene.rootNode()->addChildNode(holder);
    const auto ray = [](float x) { return Ray{Vector3(x, 0, 0), Vector3(0, 0, -1)}; };
    scene.hitTest(ray(0));
    holder->setPosition(Vector3(3, 0, 0));  // `scene` has not told its tree yet
    other->rootNode()->addChildNode(holder);
    EXPECT_EQ(names(other->hitTest(ray(3))), (std::vector<std::string>{"box"}));
    holder->setPosition(Vector3(-3, 0, 0));
    EXPECT_EQ(names(other->hitTest(ray(-3))), (std::vector<std::string>{"box"}));
    holder->setPosition(Vector3(5, 0, 0));
    other.reset();
    holder.reset();
    box.reset();
    scene.update(1.0);
    EXPECT_TRUE(scene.hitTest(ray(5)).empty());
    EXPECT_TRUE(scene.hitTest(ray(3)).empty());
}

}  // namespace
}  // namespace vantiro
