// The hit-test tree is updated in place as nodes join, leave and move; these
// tests hold it to what a tree built from scratch over the same nodes finds.
#include "platform/scene/Scene.h"

#include "platform/foundation/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {
namespace {

struct Hit {
    std::string name;
    float distance;
};

std::vector<Hit> hitsOf(Scene& scene, const Ray& ray) {
    std::vector<Hit> hits;
    for (const auto& result : scene.hitTest(ray)) hits.push_back({result.node->name(), result.distance});
    return hits;
}

std::vector<std::string> namesHit(Scene& scene, const Ray& ray) {
    std::vector<std::string> names;
    for (const auto& result : scene.hitTest(ray)) names.push_back(result.node->name());
    return names;
}

// Rays from in front of the field towards points spread over it, so most hit
// several boxes; the same for every scene of a case.
std::vector<Ray> raysThroughField(Random& random, int count, float extent) {
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const Vector3 origin(random.uniform(-extent, extent), random.uniform(-extent, extent), extent * 3.0f);
        const Vector3 target(random.uniform(-extent, extent), random.uniform(-extent, extent), random.uniform(-extent, extent));
        rays.push_back(Ray{origin, target - origin});
    }
    return rays;
}

// The same nodes (names, geometry, world transforms) in a new scene, whose
// first query builds its tree in one go.
void copyLeavesInto(const Node& from, Scene& fresh) {
    from.enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) {
        if (!node->geometry() || !node->isHitTestable()) return;
        auto copy = Node::make(node->geometry());
        copy->setName(node->name());
        copy->setTransform(node->worldTransform());
        fresh.rootNode()->addChildNode(copy);
    });
}

class Field {
public:
    Field(std::uint32_t seed, float extent) : random_(seed), extent_(extent) {}

    std::shared_ptr<Node> add(Scene& scene) {
        const float size = static_cast<float>(random_.uniform(0.2, 2.0));
        auto node = Node::make(random_.nextUInt32() % 2 ? Geometry::box(size, size * 0.5f, size) : Geometry::sphere(size * 0.5f));
        node->setName("n" + std::to_string(nextName_++));
        node->setPosition(somewhere());
        // Some under a moving parent, so moves reach leaves through ancestors.
        if (!parents_.empty() && random_.nextUInt32() % 4 == 0) {
            (*random_.randomElement(parents_))->addChildNode(node);
        } else {
            scene.rootNode()->addChildNode(node);
        }
        nodes_.push_back(node);
        return node;
    }

    void addParents(Scene& scene, int count) {
        for (int i = 0; i < count; ++i) {
            auto parent = Node::make();
            parent->setPosition(somewhere() * 0.2f);
            scene.rootNode()->addChildNode(parent);
            parents_.push_back(parent);
        }
    }

    // One random change: a join, a leave, a move, a parent's move or turn.
    void change(Scene& scene) {
        const std::uint32_t kind = random_.nextUInt32() % 5;
        if (kind == 0 || nodes_.size() < 2) {
            add(scene);
        } else if (kind == 1) {
            const std::size_t index = random_.nextUInt32() % nodes_.size();
            nodes_[index]->removeFromParentNode();
            nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(index));
        } else if (kind == 2 || parents_.empty()) {
            (*random_.randomElement(nodes_))->setPosition(somewhere());
        } else if (kind == 3) {
            (*random_.randomElement(parents_))->setPosition(somewhere() * 0.2f);
        } else {
            (*random_.randomElement(parents_))->setEulerAngles(Vector3(0.0f, static_cast<float>(random_.uniform(0.0, 6.28)), 0.0f));
        }
    }

    Random& random() { return random_; }

private:
    Vector3 somewhere() {
        return {static_cast<float>(random_.uniform(-extent_, extent_)), static_cast<float>(random_.uniform(-extent_, extent_)),
                static_cast<float>(random_.uniform(-extent_, extent_))};
    }

    Random random_;
    float extent_;
    int nextName_ = 0;
    std::vector<std::shared_ptr<Node>> nodes_;
    std::vector<std::shared_ptr<Node>> parents_;
};

TEST(HitTestTree, InPlaceUpdatesFindWhatAFreshBuildFinds) {
    struct Case {
        std::uint32_t seed;
        int initialNodes;
        int rounds;
        int changesPerRound;
        float extent;
    };
    // From a tree that starts empty (every node inserted one by one) to a
    // large one changed a little per query, and a dense one changed a lot.
    const Case cases[] = {
        {1, 0, 40, 3, 5.0f}, {2, 1, 30, 1, 1.5f}, {3, 400, 25, 4, 20.0f}, {4, 2000, 10, 60, 30.0f}, {5, 150, 20, 150, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        Scene scene;
        Field field(c.seed, c.extent);
        field.addParents(scene, 4);
        for (int i = 0; i < c.initialNodes; ++i) field.add(scene);
        const std::vector<Ray> rays = raysThroughField(field.random(), 24, c.extent);
        scene.hitTest(rays.front());
        const std::size_t rebuildsAfterFirstQuery = scene.hitTestTreeRebuilds();
        std::size_t hitsCompared = 0;
        for (int round = 0; round < c.rounds; ++round) {
            for (int i = 0; i < c.changesPerRound; ++i) field.change(scene);
            Scene fresh;
            copyLeavesInto(*scene.rootNode(), fresh);
            for (const Ray& ray : rays) {
                const std::vector<Hit> expected = hitsOf(fresh, ray);
                const std::vector<Hit> actual = hitsOf(scene, ray);
                ASSERT_EQ(actual.size(), expected.size()) << "round " << round;
                for (std::size_t i = 0; i < actual.size(); ++i) {
                    EXPECT_EQ(actual[i].name, expected[i].name) << "round " << round;
                    EXPECT_NEAR(actual[i].distance, expected[i].distance, 1e-3f);
                }
                hitsCompared += actual.size();
            }
        }
        EXPECT_GT(hitsCompared, static_cast<std::size_t>(c.rounds)) << "the rays must meet the field for the comparison to mean anything";
        if (c.initialNodes >= 400) {
            EXPECT_EQ(scene.hitTestTreeRebuilds(), rebuildsAfterFirstQuery) << "small changes to a large tree are made in place";
        }
    }
}

// Leaves that wander far from where the tree was built leave it with
// branches that overlap everywhere; a large tree is rebuilt by the update
// that finds it so, and finds the same as before.
TEST(HitTestTree, ALargeTreeWhoseLeavesWanderedIsRebuiltAndFindsTheSame) {
    Scene scene;
    Random random(11);
    const auto ball = Geometry::box(0.5f, 0.5f, 0.5f);
    std::vector<std::shared_ptr<Node>> nodes;
    for (int i = 0; i < 6000; ++i) {
        auto node = Node::make(ball);
        node->setName("n" + std::to_string(i));
        node->setPosition(Vector3(random.uniform(-10, 10), random.uniform(-10, 10), random.uniform(-10, 10)));
        scene.rootNode()->addChildNode(node);
        nodes.push_back(node);
    }
    const std::vector<Ray> rays = raysThroughField(random, 16, 10.0f);
    scene.hitTest(rays.front());
    const std::size_t built = scene.hitTestTreeRebuilds();
    for (auto& node : nodes) node->setPosition(Vector3(random.uniform(-10, 10), random.uniform(-10, 10), random.uniform(-10, 10)));
    scene.update(0.0);
    EXPECT_EQ(scene.hitTestTreeRebuilds(), built + 1);
    Scene fresh;
    copyLeavesInto(*scene.rootNode(), fresh);
    std::size_t hits = 0;
    for (const Ray& ray : rays) {
        const auto expected = namesHit(fresh, ray);
        EXPECT_EQ(namesHit(scene, ray), expected);
        hits += expected.size();
    }
    EXPECT_GT(hits, 16u);
    for (auto& node : nodes) node->setPosition(node->position() + Vector3(0.001f, 0.0f, 0.0f));  // barely moved
    scene.update(1.0);
    EXPECT_EQ(scene.hitTestTreeRebuilds(), built + 1) << "a tree that kept its shape is only refitted";
}

// A scene per hit-testable node, holding a copy of it alone: what a ray
// meets there is what it meets of that node, with no tree to go wrong.
std::vector<std::unique_ptr<Scene>> scenesOfOne(const Node& root) {
    std::vector<std::unique_ptr<Scene>> scenes;
    root.enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) {
        if (!node->geometry() || !node->isHitTestable()) return;
        auto& alone = scenes.emplace_back(std::make_unique<Scene>());
        auto copy = Node::make(node->geometry());
        copy->setName(node->name());
        copy->setTransform(node->worldTransform());
        alone->rootNode()->addChildNode(copy);
    });
    return scenes;
}

// The tree (whatever shape joins, leaves and moves gave it) must neither
// lose a hit nor add one: a dense cluster whose boxes overlap everywhere,
// nodes far out around it, some under moved and turned parents.
TEST(HitTestTree, AQueryFindsWhatEachNodeAloneFinds) {
    Scene scene;
    Field dense(21, 3.0f);
    dense.addParents(scene, 4);
    for (int i = 0; i < 600; ++i) dense.add(scene);
    Field far(22, 1000.0f);
    std::vector<Vector3> farPositions;
    for (int i = 0; i < 12; ++i) {
        auto node = far.add(scene);
        node->setName("far" + std::to_string(i));
        farPositions.push_back(node->worldPosition());
    }
    std::vector<Ray> rays = raysThroughField(dense.random(), 24, 3.0f);
    for (const Vector3& at : farPositions) rays.push_back(Ray{Vector3(0.0f), at});
    scene.hitTest(rays.front());
    for (int i = 0; i < 300; ++i) dense.change(scene);
    const auto alone = scenesOfOne(*scene.rootNode());
    std::size_t hitsCompared = 0;
    for (std::size_t r = 0; r < rays.size(); ++r) {
        std::vector<Hit> expected;
        for (const auto& one : alone) {
            const auto hits = hitsOf(*one, rays[r]);
            expected.insert(expected.end(), hits.begin(), hits.end());
        }
        std::sort(expected.begin(), expected.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
        const std::vector<Hit> actual = hitsOf(scene, rays[r]);
        ASSERT_EQ(actual.size(), expected.size()) << "ray " << r;
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].name, expected[i].name) << "ray " << r;
            EXPECT_NEAR(actual[i].distance, expected[i].distance, 1e-4f) << "ray " << r;
        }
        hitsCompared += actual.size();
    }
    EXPECT_GT(hitsCompared, 3 * rays.size()) << "the rays must cross the cluster's overlapping boxes to mean anything";
}

class HitTestTreeScene : public ::testing::Test {
protected:
    HitTestTreeScene() {
        // A populated tree, so the nodes below are inserted into it rather than building it.
        for (int i = 0; i < 300; ++i) {
            auto node = Node::make(Geometry::box(0.5f, 0.5f, 0.5f));
            node->setName("filler");
            node->setPosition(Vector3(static_cast<float>(i % 20) + 5.0f, static_cast<float>(i / 20), -10.0f));
            scene.rootNode()->addChildNode(node);
        }
        scene.hitTest(ahead);
    }

    std::shared_ptr<Node> box(const std::string& name, float z) {
        auto node = Node::make(Geometry::box(1, 1, 1));
        node->setName(name);
        node->setPosition(Vector3(0, 0, z));
        return node;
    }

    Scene scene;
    const Ray ahead{Vector3(0.0f), Vector3(0, 0, -1)};
    const Ray aside{Vector3(-30, 0, 0), Vector3(0, 0, -1)};
};

TEST_F(HitTestTreeScene, ANodeLeftOutOfHitTestsIsNeverHit) {
    auto preview = box("preview", -3);
    auto behind = box("behind", -6);
    preview->setHitTestable(false);  // before it joins
    scene.rootNode()->addChildNode(preview);
    scene.rootNode()->addChildNode(behind);
    EXPECT_EQ(namesHit(scene, ahead), (std::vector<std::string>{"behind"}));
    EXPECT_EQ(scene.hitTest(ahead, {.ignoreHidden = false, .boundingBoxOnly = true}).size(), 1u);

    // Moving with the pointer, and taken out after it was hittable.
    preview->setHitTestable(true);
    EXPECT_EQ(namesHit(scene, ahead), (std::vector<std::string>{"preview", "behind"}));
    preview->setHitTestable(false);
    preview->setPosition(Vector3(0, 0, -2));
    EXPECT_EQ(namesHit(scene, ahead), (std::vector<std::string>{"behind"}));

    // The flag is the node's own: a child under it is still hit, and the flag
    // survives leaving and rejoining, and cloning.
    auto child = box("child", 0);
    child->setPosition(Vector3(0, 0, -2));
    preview->addChildNode(child);
    EXPECT_EQ(namesHit(scene, ahead), (std::vector<std::string>{"child", "behind"}));
    preview->removeFromParentNode();
    scene.rootNode()->addChildNode(preview);
    auto copy = preview->clone();
    EXPECT_FALSE(copy->isHitTestable());
    copy->childNodes().front()->setHitTestable(false);
    copy->setPosition(Vector3(-30, 0, -2));
    scene.rootNode()->addChildNode(copy);
    EXPECT_EQ(namesHit(scene, ahead), (std::vector<std::string>{"child", "behind"}));
    EXPECT_TRUE(scene.hitTest(aside).empty());
}

TEST_F(HitTestTreeScene, ARemovedNodeIsNeverHitAndAReusedSlotHitsItsNewNode) {
    auto gone = box("gone", -3);
    scene.rootNode()->addChildNode(gone);
    EXPECT_EQ(namesHit(scene, ahead), (std::vector<std::string>{"gone"}));
    const std::size_t rebuilds = scene.hitTestTreeRebuilds();

    // Removed after it moved but before a query refitted it: the stale move
    // must not bring it back.
    gone->setPosition(Vector3(0, 0, -4));
    gone->removeFromParentNode();
    EXPECT_TRUE(scene.hitTest(ahead).empty());
    // Its slot in the tree goes to the next node that joins, elsewhere.
    auto taker = box("taker", -5);
    taker->setPosition(Vector3(-30, 0, -5));
    scene.rootNode()->addChildNode(taker);
    EXPECT_TRUE(scene.hitTest(ahead).empty()) << "the old slot's bounds must not answer for the new node";
    EXPECT_EQ(namesHit(scene, aside), (std::vector<std::string>{"taker"}));
    ASSERT_EQ(scene.hitTest(aside).size(), 1u);
    EXPECT_NEAR(scene.hitTest(aside)[0].distance, 4.5f, 1e-4f);

    // Removed and re-added before any query, and its geometry taken away.
    taker->removeFromParentNode();
    scene.rootNode()->addChildNode(taker);
    scene.rootNode()->addChildNode(gone);
    gone->setPosition(Vector3(0, 0, -3));
    EXPECT_EQ(namesHit(scene, aside), (std::vector<std::string>{"taker"}));
    EXPECT_EQ(namesHit(scene, ahead), (std::vector<std::string>{"gone"}));
    gone->setGeometry(nullptr);
    EXPECT_TRUE(scene.hitTest(ahead).empty());
    gone->setGeometry(Geometry::box(1, 1, 4));
    ASSERT_EQ(scene.hitTest(ahead).size(), 1u);
    EXPECT_NEAR(scene.hitTest(ahead)[0].distance, 1.0f, 1e-4f) << "the new geometry's bounds, not the old";
    EXPECT_EQ(scene.hitTestTreeRebuilds(), rebuilds);
}

// A branch holds several children; one that leaves has its place taken by
// a sibling, which must then be found, refitted and removed through its new
// place, and the freed place can take a newcomer. Small trees, so the root
// branch itself is the one whose children change, and each child leaves.
TEST(HitTestTree, EveryChildOfABranchCanLeaveWhileItsSiblingsStayFindable) {
    const auto cube = Geometry::box(1, 1, 1);
    const auto down = [](float x, float y) { return Ray{Vector3(x, y, 0.0f), Vector3(0, 0, -1)}; };
    for (const int count : {2, 3, 4, 5, 9}) {
        for (int leaving = 0; leaving < count; ++leaving) {
            SCOPED_TRACE(std::to_string(count) + " nodes, node " + std::to_string(leaving) + " leaves");
            Scene scene;
            std::vector<std::shared_ptr<Node>> nodes;
            for (int i = 0; i < count; ++i) {
                auto node = Node::make(cube);
                node->setName("n" + std::to_string(i));
                node->setPosition(Vector3(3.0f * static_cast<float>(i), 0.0f, -5.0f));
                scene.rootNode()->addChildNode(node);
                nodes.push_back(node);
            }
            ASSERT_EQ(scene.hitTest(down(0.0f, 0.0f)).size(), 1u);  // builds the tree
            nodes[static_cast<std::size_t>(leaving)]->removeFromParentNode();
            EXPECT_TRUE(scene.hitTest(down(3.0f * static_cast<float>(leaving), 0.0f)).empty());

            // Every one left moves, so each refit goes through its current place.
            std::vector<std::string> alongTheRow;
            for (int i = 0; i < count; ++i) {
                if (i == leaving) continue;
                nodes[static_cast<std::size_t>(i)]->setPosition(Vector3(3.0f * static_cast<float>(i), 10.0f, -5.0f));
                alongTheRow.push_back("n" + std::to_string(i));
            }
            scene.update(0.0);
            auto newcomer = Node::make(cube);
            newcomer->setName("newcomer");
            newcomer->setPosition(Vector3(3.0f * static_cast<float>(count), 10.0f, -5.0f));
            scene.rootNode()->addChildNode(newcomer);
            alongTheRow.push_back("newcomer");
            for (int i = 0; i <= count; ++i) {
                const float x = 3.0f * static_cast<float>(i);
                EXPECT_TRUE(scene.hitTest(down(x, 0.0f)).empty()) << "node " << i << " answered at its old place";
                const auto hits = scene.hitTest(down(x, 10.0f));
                ASSERT_EQ(hits.size(), i == leaving ? 0u : 1u) << "node " << i;
                if (i != leaving) {
                    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
                }
            }
            const Ray row{Vector3(-10.0f, 10.0f, -5.0f), Vector3(1, 0, 0)};
            EXPECT_EQ(namesHit(scene, row), alongTheRow) << "all of them, nearest first";

            // The last one, which took the leaver's place in the smaller trees, leaves too.
            if (leaving < count - 1) {
                nodes[static_cast<std::size_t>(count - 1)]->removeFromParentNode();
                std::erase(alongTheRow, "n" + std::to_string(count - 1));
                EXPECT_EQ(namesHit(scene, row), alongTheRow);
            }
        }
    }
}

// A build shares a range's leaves out unevenly (three children of 3k + 1
// leaves, the rest to the fourth, or only three children), and a refit
// right after a build goes over the branch array itself: both are held to
// finding every node of a row, once at its built place and once after all
// of them moved away from it. The sizes are where the shares change shape.
TEST(HitTestTree, AFreshTreeOfAnySizeFindsEachNodeBuiltAndMoved) {
    const auto cube = Geometry::box(1, 1, 1);
    const auto down = [](float x, float y) { return Ray{Vector3(x, y, 0.0f), Vector3(0, 0, -1)}; };
    for (const int count : {1, 2, 4, 5, 6, 7, 8, 11, 12, 13, 16, 17, 21, 22, 40, 64, 65, 300, 1000}) {
        SCOPED_TRACE(std::to_string(count) + " nodes");
        Scene scene;
        std::vector<std::shared_ptr<Node>> nodes;
        std::vector<std::string> alongTheRow;
        // Shuffled along the row, so the build has to order them.
        Random random(static_cast<std::uint32_t>(count));
        std::vector<int> places(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) places[static_cast<std::size_t>(i)] = i;
        for (int i = count - 1; i > 0; --i) std::swap(places[static_cast<std::size_t>(i)], places[random.nextUInt32() % static_cast<std::uint32_t>(i + 1)]);
        for (int i = 0; i < count; ++i) {
            auto node = Node::make(cube);
            node->setName("n" + std::to_string(places[static_cast<std::size_t>(i)]));
            node->setPosition(Vector3(3.0f * static_cast<float>(places[static_cast<std::size_t>(i)]), 0.0f, -5.0f));
            scene.rootNode()->addChildNode(node);
            nodes.push_back(node);
        }
        for (int place = 0; place < count; ++place) alongTheRow.push_back("n" + std::to_string(place));
        for (const float y : {0.0f, 10.0f}) {
            SCOPED_TRACE("row at y " + std::to_string(y));
            if (y != 0.0f) {
                for (const auto& node : nodes) node->setPosition(node->position() + Vector3(0.0f, y, 0.0f));
                scene.update(0.0);
            }
            for (int place = 0; place < count; ++place) {
                const float x = 3.0f * static_cast<float>(place);
                EXPECT_EQ(namesHit(scene, down(x, y)), (std::vector<std::string>{"n" + std::to_string(place)}));
                if (y != 0.0f) {
                    EXPECT_TRUE(scene.hitTest(down(x, 0.0f)).empty()) << "node " << place << " answered at its built place";
                }
            }
            const Ray row{Vector3(-10.0f, y, -5.0f), Vector3(1, 0, 0)};
            EXPECT_EQ(namesHit(scene, row), alongTheRow) << "all of them, nearest first";
        }
    }
}

TEST(HitTestTree, JoinsAndLeavesWithoutQueriesInBetweenAreAllAccountedFor) {
    // Many joins and leaves between two queries, most of the nodes gone again
    // before the tree ever sees them.
    Scene scene;
    std::vector<std::shared_ptr<Node>> kept;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 40; ++i) {
            auto node = Node::make(Geometry::box(0.5f, 0.5f, 0.5f));
            node->setName(std::to_string(round) + "/" + std::to_string(i));
            node->setPosition(Vector3(static_cast<float>(i), static_cast<float>(round), -5.0f));
            scene.rootNode()->addChildNode(node);
            if (i == round % 40) kept.push_back(node);
            else node->removeFromParentNode();
        }
    }
    for (const auto& node : kept) {
        const Vector3 at = node->position();
        EXPECT_EQ(namesHit(scene, Ray{Vector3(at.x, at.y, 0.0f), Vector3(0, 0, -1)}), (std::vector<std::string>{node->name()}));
    }
    EXPECT_TRUE(scene.hitTest(Ray{Vector3(1.0f, 0.0f, 0.0f), Vector3(0, 0, -1)}).empty());
}

}  // namespace
}  // namespace vantiro
