#include "platform/scene/Scene.h"

#include "platform/foundation/PlatformLog.h"
#include "platform/foundation/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantiro {
namespace {

// A quarter turn. As a float it is not exact, so a sine or cosine that should be 0 comes out as a
// tiny number; the comparisons need a tolerance for that reason.
constexpr float kHalfPi = 1.57079632679f;

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Treats p as a point: w = 1 lets the translation count. For a direction, w must be 0, as in the
// first check below. The result's w is dropped without a divide, which is right only for matrices
// without perspective.
Vector3 apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

TEST(NodeTransform, EulerAnglesComposeYawThenPitchThenRoll) {
    auto node = Node::make();
    node->setEulerAngles(Vector3(kHalfPi, kHalfPi, 0.0f));
    // Ry * Rx: pitch turns +z down to -y, and the yaw about y leaves it there
    // (Rx * Ry would give +x instead).
    expectNear(Vector3(node->transform() * Vector4(0, 0, 1, 0)), Vector3(0, -1, 0));
    // The vector holds pitch, yaw and roll in x, y and z. The pitch of 0.3 stays well inside a
    // quarter turn either way; at a quarter turn yaw and roll act about the same axis and could
    // not be told apart when read back.
    node->setEulerAngles(Vector3(0.3f, -1.2f, 0.7f));
    expectNear(node->eulerAngles(), Vector3(0.3f, -1.2f, 0.7f));
    // Setting the orientation reads back the same Euler angles.
    auto copy = Node::make();
    // The copy is given only a quaternion, so its angles have to be derived from the rotation and
    // cannot be a stored copy of what was set.
    copy->setOrientation(node->orientation());
    expectNear(copy->eulerAngles(), Vector3(0.3f, -1.2f, 0.7f));
}

TEST(NodeTransform, WorldTransformThroughHierarchyWithPivotScaleAndRotation) {
    auto parent = Node::make();
    parent->setPosition(Vector3(0, 0, 10));
    parent->setEulerAngles(Vector3(0, kHalfPi, 0));
    parent->setScale(Vector3(2.0f));
    auto child = Node::make();
    // The parent scales this to (10, 0, 0), yaws it to (0, 0, -10) and moves it by 10 along z,
    // which is why the world position below is the origin.
    child->setPosition(Vector3(5, 0, 0));
    child->setPivot(glm::translate(Matrix4(1.0f), Vector3(1, 0, 0)));
    parent->addChildNode(child);

    // Child origin: pivot shifts it to (4,0,0), scaled to (8,0,0), yawed to (0,0,-8), moved to (0,0,2).
    expectNear(apply(child->worldTransform(), Vector3(0.0f)), Vector3(0, 0, 2));
    // worldPosition is where `position` lands, unaffected by the pivot.
    expectNear(child->worldPosition(), Vector3(0, 0, 0));

    // Runs the parent's transform backwards: taking off (0, 0, 10) leaves (0, 4, 0), the yaw about
    // y does not change that, and halving for the scale gives (0, 2, 0).
    child->setWorldPosition(Vector3(0, 4, 10));
    expectNear(child->position(), Vector3(0, 2, 0));
    const Matrix4 target = glm::translate(Matrix4(1.0f), Vector3(3, 3, 3));
    // The child still sits under a scaled and turned parent, so its local transform has to cancel
    // those, and the pivot as well, for its origin to land on the target.
    child->setWorldTransform(target);
    expectNear(apply(child->worldTransform(), Vector3(0.0f)), Vector3(3, 3, 3));
}

TEST(NodeTransform, CachedWorldTransformFollowsAncestorChanges) {
    auto a = Node::make();
    auto b = Node::make();
    auto c = Node::make();
    a->addChildNode(b);
    b->addChildNode(c);
    c->setPosition(Vector3(1, 0, 0));
    // These first reads matter: they give the cache a value that the later changes must make
    // stale.
    expectNear(c->worldPosition(), Vector3(1, 0, 0));
    expectNear(translationOf(c->worldTransform()), Vector3(1, 0, 0));
    // Read, then change the grandparent twice: the cached value must be refreshed each time.
    a->setPosition(Vector3(0, 5, 0));
    expectNear(translationOf(c->worldTransform()), Vector3(1, 5, 0));
    // Two ancestors change with no read in between, and a single read must pick up both: b's scale
    // turns 1 into 3 on x, and a contributes 7 on y.
    b->setScale(Vector3(3.0f));
    a->setPosition(Vector3(0, 7, 0));
    expectNear(translationOf(c->worldTransform()), Vector3(3, 7, 0));
}

// A move alone only updates the cached world matrix's translation; whatever
// else changes before it is read (the node's turn, scale or pivot, its
// parent's transform or the parent itself) must still give the full matrix.
TEST(NodeTransform, AWorldMatrixReadAfterAMoveAndAnotherChangeIsTheWholeProduct) {
    const struct {
        const char* name;
        std::function<void(Node& node, Node& parent, Node& other)> change;
    } cases[] = {
        {"the node turned", [](Node& node, Node&, Node&) { node.setEulerAngles(Vector3(0.3f, 1.1f, -0.2f)); }},
        {"the node scaled", [](Node& node, Node&, Node&) { node.setScale(Vector3(2.0f, 0.5f, 1.0f)); }},
        {"the node given a pivot", [](Node& node, Node&, Node&) { node.setPivot(glm::translate(Matrix4(1.0f), Vector3(0.2f, 0, 0))); }},
        {"the parent turned", [](Node&, Node& parent, Node&) { parent.setEulerAngles(Vector3(0, kHalfPi, 0)); }},
        {"the parent moved", [](Node&, Node& parent, Node&) { parent.setPosition(Vector3(-1, 2, 3)); }},
        {"the parent moved, then the node again", [](Node& node, Node& parent, Node&) {
             parent.setPosition(Vector3(-1, 2, 3));
             node.setPosition(Vector3(0, -4, 1));
         }},
        {"the node moved again after a read", [](Node& node, Node&, Node&) {
             node.worldTransform();
             node.setPosition(Vector3(0, -4, 1));
         }},
        {"a new parent", [](Node& node, Node&, Node& other) { other.addChildNode(node.shared_from_this()); }},
        {"taken out of its parent", [](Node& node, Node&, Node&) { node.removeFromParentNode(); }},
    };
    for (const auto& c : cases) {
        auto parent = Node::make();
        auto other = Node::make();
        auto node = Node::make();
        parent->setPosition(Vector3(5, 0, 0));
        parent->setScale(Vector3(1.5f));
        other->setEulerAngles(Vector3(0, 0, kHalfPi));
        other->setPosition(Vector3(0, 7, 0));
        parent->addChildNode(node);
        node->setPosition(Vector3(1, 0, 0));
        node->worldTransform();  // cached, then only moved
        node->setPosition(Vector3(1, 2, 0));
        c.change(*node, *parent, *other);
        const auto owner = node->parent();
        const Matrix4 expected = owner ? owner->worldTransform() * node->transform() : node->transform();
        const Matrix4& world = node->worldTransform();
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(world[column][row], expected[column][row], 1e-5f) << c.name;
        }
    }
}

// World matrices go stale lazily (a node compares its parent's version when
// read), so what matters is the order of edits and reads across levels: an
// ancestor moved twice with a read of the middle node in between, a node
// moved and then re-parented, a read of a child before its parent's. Long
// seeded runs of random edits and reads over a small forest, each read
// checked against the product of the local matrices up the chain.
Matrix4 composedFromScratch(const Node& node) {
    const auto parent = node.parent();
    return parent ? composedFromScratch(*parent) * node.transform() : node.transform();
}

TEST(NodeTransform, EveryWorldMatrixReadMatchesTheProductUpItsChainThroughRandomEdits) {
    ScopedPlatformLogCapture refusedCycles;
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Random random(seed);
        const auto pick = [&](double lo, double hi) { return static_cast<float>(random.uniform(lo, hi)); };
        std::vector<std::shared_ptr<Node>> nodes;
        for (int i = 0; i < 7; ++i) nodes.push_back(Node::make());
        // A chain of five, one more under the second, one alone.
        for (int i = 1; i < 5; ++i) nodes[static_cast<std::size_t>(i - 1)]->addChildNode(nodes[static_cast<std::size_t>(i)]);
        nodes[1]->addChildNode(nodes[5]);
        for (int step = 0; step < 3000; ++step) {
            Node& node = *nodes[random.nextUInt32() % nodes.size()];
            switch (random.nextUInt32() % 9) {
                case 0:
                case 1: node.setPosition(Vector3(pick(-3, 3), pick(-3, 3), pick(-3, 3))); break;
                case 2: node.setEulerAngles(Vector3(pick(-1, 1), pick(-3, 3), pick(-1, 1))); break;
                case 3: node.setScale(Vector3(pick(0.5, 2), pick(0.5, 2), pick(0.5, 2))); break;
                case 4: node.setPivot(random.nextUInt32() % 2 ? Matrix4(1.0f) : glm::translate(Matrix4(1.0f), Vector3(pick(-1, 1), 0, 0))); break;
                case 5: {
                    // Refused (and logged) when it would make a cycle.
                    const auto& newParent = nodes[random.nextUInt32() % nodes.size()];
                    if (random.nextUInt32() % 4 == 0) node.removeFromParentNode();
                    else newParent->addChildNode(node.shared_from_this());
                    break;
                }
                default: {
                    const Matrix4 expected = composedFromScratch(node);
                    const Matrix4& world = node.worldTransform();
                    for (int column = 0; column < 4; ++column) {
                        for (int row = 0; row < 4; ++row) {
                            ASSERT_NEAR(world[column][row], expected[column][row], 1e-3f * (1.0f + std::abs(expected[column][row])))
                                << "step " << step;
                        }
                    }
                }
            }
        }
    }
}

TEST(NodeTransform, LookAtPointsLocalMinusZAtTheTarget) {
    const Vector3 targets[] = {{5, 0, 0}, {0, 3, -4}, {-2, -2, 2}, {0, 10, 0}};
    for (const auto& target : targets) {
        auto parent = Node::make();
        // The parent is turned and moved so that a target wrongly taken in the parent's space,
        // instead of world space, would give a different direction.
        parent->setEulerAngles(Vector3(0.4f, 1.0f, -0.3f));
        parent->setPosition(Vector3(1, 1, 1));
        auto node = Node::make();
        node->setPosition(Vector3(0.5f, 0, 0));
        parent->addChildNode(node);
        node->lookAt(target);
        const Vector3 expected = glm::normalize(target - node->worldPosition());
        expectNear(forwardOf(node->worldTransform()), expected, 1e-3f);
        // Looking almost straight up or down leaves no clear level direction for the x axis, so
        // the check is limited to directions away from the vertical.
        if (std::abs(expected.y) < 0.99f) {
            // Up stays in the vertical plane: the local x axis is level.
            EXPECT_NEAR(Vector3(node->worldTransform()[0]).y, 0.0f, 1e-3f);
        }
    }
}

TEST(NodeHierarchy, AddingMovesTheNodeFromItsOldParent) {
    auto first = Node::make();
    auto second = Node::make();
    first->setPosition(Vector3(10, 0, 0));
    auto child = Node::make();
    first->addChildNode(child);
    expectNear(child->worldPosition(), Vector3(10, 0, 0));

    // No removal comes first: adding has to detach the child from its old parent, or it would be
    // listed under both.
    second->addChildNode(child);
    EXPECT_TRUE(first->childNodes().empty());
    ASSERT_EQ(second->childNodes().size(), 1u);
    EXPECT_EQ(child->parent(), second);
    expectNear(child->worldPosition(), Vector3(0, 0, 0));  // keeps its local transform

    child->removeFromParentNode();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(second->childNodes().empty());
}

TEST(NodeHierarchy, MovingANodeByTheOldParentsOwnReferenceToIt) {
    auto first = Node::make();
    auto second = Node::make();
    auto only = Node::make();
    only->setName("only");
    auto other = Node::make();
    other->setName("other");
    first->addChildNode(only);
    first->addChildNode(other);
    only.reset();  // the old parent now holds the last reference

    // Detaching from the old parent drops the entry this argument was read from, and that entry
    // was the last owner. The move has to hold its own reference until the new parent has one, or
    // the node would be destroyed halfway.
    second->addChildNode(first->childNodes().front());
    ASSERT_EQ(second->childNodes().size(), 1u);
    EXPECT_EQ(second->childNodes().front()->name(), "only");
    EXPECT_EQ(second->childNodes().front()->parent(), second);
    ASSERT_EQ(first->childNodes().size(), 1u);
    EXPECT_EQ(first->childNodes().front()->name(), "other");
}

TEST(NodeHierarchy, RemovalsAndInsertionsKeepChildOrder) {
    auto parent = Node::make();
    std::vector<std::shared_ptr<Node>> children;
    for (int i = 0; i < 8; ++i) {
        children.push_back(Node::make());
        children.back()->setName(std::to_string(i));
        parent->addChildNode(children.back());
    }
    auto order = [&] {
        std::string out;
        for (const auto& child : parent->childNodes()) out += child->name();
        return out;
    };
    children[2]->removeFromParentNode();
    children[5]->removeFromParentNode();
    EXPECT_EQ(order(), "013467");
    auto extra = Node::make();
    extra->setName("x");
    // The index counts the children as they are now, so x goes between 0 and 1, giving "0x13467"
    // before 6 is removed.
    parent->insertChildNode(extra, 1);
    children[6]->removeFromParentNode();
    EXPECT_EQ(order(), "0x1347");
    extra->removeFromParentNode();
    children[0]->removeFromParentNode();
    children[2]->setName("2");
    parent->addChildNode(children[2]);
    EXPECT_EQ(order(), "13472");
    // Removing every child while walking the list is safe.
    for (const auto& child : parent->childNodes()) child->removeFromParentNode();
    EXPECT_TRUE(parent->childNodes().empty());
    EXPECT_EQ(children[7]->parent(), nullptr);
}

// Appends leave the empty slots of earlier removals in place: the slots
// each child remembers must still find it, however removals and appends mix.
TEST(NodeHierarchy, ChildrenAppendedBetweenRemovalsKeepTheirPlaces) {
    auto parent = Node::make();
    std::vector<std::shared_ptr<Node>> children;
    for (int i = 0; i < 10; ++i) {
        children.push_back(Node::make());
        children.back()->setName(std::to_string(i));
        parent->addChildNode(children.back());
    }
    // Called only at chosen points below, because removals and appends that pile up without a read
    // are the case under test.
    auto order = [&] {
        std::string out;
        for (const auto& child : parent->childNodes()) out += child->name();
        return out;
    };
    // Rotate the first child to the end many times without reading the list in between.
    for (int round = 0; round < 1000; ++round) {
        // After round 0 the list starts with 1, after round 1 with 2, so round % 10 is the current
        // first child. 1000 rounds make 100 full turns, which brings back the starting order. The
        // vector keeps each child alive while it has no parent.
        const auto& first = children[static_cast<std::size_t>(round % 10)];
        first->removeFromParentNode();
        parent->addChildNode(first);
    }
    EXPECT_EQ(order(), "0123456789");

    // Up to the insertion the live order goes from "02456789" to "02456789a3", then "024567893"
    // without a, then "0246783". Inserting a at 2 puts it after 0 and 2.
    children[1]->removeFromParentNode();
    children[3]->removeFromParentNode();
    auto a = Node::make();
    a->setName("a");
    parent->addChildNode(a);
    parent->addChildNode(children[3]);
    a->removeFromParentNode();  // appended after the empty slots, removed before any read
    EXPECT_EQ(a->parent(), nullptr);
    children[5]->removeFromParentNode();
    children[9]->removeFromParentNode();
    parent->insertChildNode(a, 2);  // counts live children only
    EXPECT_EQ(order(), "02a46783");
    parent->addChildNode(children[9]);
    children[3]->removeFromParentNode();
    EXPECT_EQ(order(), "02a46789");
}

// Leaves keep no child list; a node whose children all left keeps an empty
// one. Both must behave like any other node: moves still reach the leaves
// below once it is a parent again, clones get no phantom children, and
// children outliving it fall back to their own transform.
TEST(NodeHierarchy, ALeafThatGainsLosesAndRegainsChildren) {
    Scene stage;
    auto holder = Node::make();
    stage.rootNode()->addChildNode(holder);
    auto box = Node::make(Geometry::box(0.5f, 0.5f, 0.5f));
    box->setName("box");
    box->setPosition(Vector3(0, 0, -10));
    const auto hitAt = [&](float x) { return !stage.hitTest(Ray{Vector3(x, 0, 0), Vector3(0, 0, -1)}).empty(); };

    holder->addChildNode(box);
    EXPECT_TRUE(hitAt(0));
    box->removeFromParentNode();
    EXPECT_TRUE(holder->childNodes().empty());
    EXPECT_FALSE(hitAt(0)) << "the box left with its parent's only child slot";
    EXPECT_TRUE(holder->clone()->childNodes().empty());

    holder->setPosition(Vector3(3, 0, 0));  // a move while the list is empty
    holder->addChildNode(box);
    EXPECT_TRUE(hitAt(3));
    holder->setPosition(Vector3(5, 0, 0));
    EXPECT_TRUE(hitAt(5)) << "the leaf below follows the moved parent";
    EXPECT_FALSE(hitAt(3));
    expectNear(box->worldPosition(), Vector3(5, 0, -10));
    ASSERT_EQ(holder->clone()->childNodes().size(), 1u);

    holder->removeFromParentNode();
    const std::weak_ptr<Node> gone = holder;
    holder.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(box->parent(), nullptr);
    expectNear(box->worldPosition(), Vector3(0, 0, -10));
    expectNear(Vector3(box->worldTransform()[3]), Vector3(0, 0, -10));
}

TEST(NodeHierarchy, RefusesCycles) {
    // Must exist before the calls below, so that it catches the message they log.
    ScopedPlatformLogCapture log;
    auto a = Node::make();
    auto b = Node::make();
    a->addChildNode(b);
    // Parents own their children through shared pointers, so a loop would never be freed and a
    // walk down the tree would not end. A refused call must also leave things as they were: b
    // stays a's only child.
    b->addChildNode(a);
    a->addChildNode(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->childNodes().size(), 1u);
    EXPECT_TRUE(log.contains("own descendant"));
}

TEST(NodeHierarchy, SearchAndEnumerationAreDepthFirst) {
    // root -> [a -> [x "target"], b "target"]
    auto root = Node::make();
    auto a = Node::make();
    a->setName("a");
    auto x = Node::make();
    x->setName("target");
    auto b = Node::make();
    b->setName("target");
    root->addChildNode(a);
    a->addChildNode(x);
    root->addChildNode(b);

    // The same name gives two answers. The direct search sees only a and b; the deep one finishes
    // a's subtree before going on to b, so it meets x first.
    EXPECT_EQ(root->childNodeWithName("target", false), b);
    EXPECT_EQ(root->childNodeWithName("target", true), x);
    EXPECT_EQ(root->childNodeWithName("missing", true), nullptr);

    std::vector<Node*> seen;
    root->enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool&) { seen.push_back(node.get()); });
    EXPECT_EQ(seen, (std::vector<Node*>{a.get(), x.get(), b.get()}));

    seen.clear();
    // Setting stop ends the whole walk, not just the current branch: a and x are seen, b is not.
    // The root itself is not visited in either walk.
    root->enumerateChildNodes([&](const std::shared_ptr<Node>& node, bool& stop) {
        seen.push_back(node.get());
        stop = node == x;
    });
    EXPECT_EQ(seen.size(), 2u);
}

TEST(NodeHierarchy, CloneCopiesTheTreeAndSharesGeometry) {
    auto box = Geometry::box(1, 1, 1);
    auto root = Node::make(box);
    root->setName("body");
    root->setPosition(Vector3(1, 2, 3));
    root->setCategoryBitMask(2);
    auto child = Node::make(Geometry::sphere(0.5f));
    child->setName("vantiroID");
    root->addChildNode(child);

    auto copy = root->clone();
    EXPECT_NE(copy, root);
    // Nodes are copied but geometry is shared by pointer, materials included, so editing a
    // material through the clone also changes the original.
    EXPECT_EQ(copy->geometry(), box);
    EXPECT_EQ(copy->geometry()->firstMaterial(), box->firstMaterial());
    EXPECT_EQ(copy->name(), "body");
    EXPECT_EQ(copy->categoryBitMask(), 2u);
    expectNear(copy->position(), Vector3(1, 2, 3));
    auto copiedChild = copy->childNodeWithName("vantiroID", true);
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, child);
    EXPECT_EQ(copiedChild->parent(), copy);
    EXPECT_EQ(copiedChild->geometry(), child->geometry());

    // The copy is independent: moving it leaves the original alone.
    copy->setPosition(Vector3(0.0f));
    expectNear(child->worldPosition(), Vector3(1, 2, 3));
}

// What few nodes set lives out of line, made by the first setter: each value
// set alone, or set and put back to its default, must read back and survive
// a clone, while everything else keeps its default.
TEST(NodeHierarchy, ValuesKeptOutOfLineReadBackAndClone) {
    const Matrix4 shifted = glm::translate(Matrix4(1.0f), Vector3(1, 0, 0));
    const struct {
        const char* label;
        std::function<void(Node&)> set;
        std::string name;
        std::string sourceScene;
        Matrix4 pivot;
        int renderingOrder;
        std::uint32_t categoryBitMask;
    } cases[] = {
        {"nothing set", [](Node&) {}, "", "", Matrix4(1.0f), 0, 1u},
        {"a name", [](Node& n) { n.setName("lamp"); }, "lamp", "", Matrix4(1.0f), 0, 1u},
        {"a source scene", [](Node& n) { n.setSourceScene("Lamp"); }, "", "Lamp", Matrix4(1.0f), 0, 1u},
        {"a pivot", [&](Node& n) { n.setPivot(shifted); }, "", "", shifted, 0, 1u},
        {"a rendering order", [](Node& n) { n.setRenderingOrder(-2); }, "", "", Matrix4(1.0f), -2, 1u},
        {"a category mask", [](Node& n) { n.setCategoryBitMask(6u); }, "", "", Matrix4(1.0f), 0, 6u},
        {"a category mask of none", [](Node& n) { n.setCategoryBitMask(0u); }, "", "", Matrix4(1.0f), 0, 0u},
        {"order and mask set, then their defaults again",
         [](Node& n) {
             n.setRenderingOrder(4);
             n.setCategoryBitMask(2u);
             n.setRenderingOrder(0);
             n.setCategoryBitMask(1u);
         },
         "", "", Matrix4(1.0f), 0, 1u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto original = Node::make();
        c.set(*original);
        for (const auto& node : {original, original->clone()}) {
            EXPECT_EQ(node->name(), c.name);
            EXPECT_EQ(node->sourceScene(), c.sourceScene);
            EXPECT_EQ(node->pivot(), c.pivot);
            EXPECT_EQ(node->renderingOrder(), c.renderingOrder);
            EXPECT_EQ(node->categoryBitMask(), c.categoryBitMask);
        }
    }
}

TEST(NodeHierarchy, BoundingBoxCoversGeometryAndSubtree) {
    auto root = Node::make(Geometry::box(2, 2, 2));
    auto child = Node::make(Geometry::box(1, 1, 1));
    child->setPosition(Vector3(5, 0, 0));
    child->setScale(Vector3(2.0f));
    root->addChildNode(child);
    const BoundingBox own = root->geometryBoundingBox();
    expectNear(own.min, Vector3(-1.0f));
    expectNear(own.max, Vector3(1.0f));
    // The child's half size of 0.5 is doubled by its scale, so around x = 5 it spans 4 to 6.
    // Joined with the root's own -1 to 1, this moves only the maximum x.
    const BoundingBox all = root->boundingBox();
    expectNear(all.min, Vector3(-1, -1, -1));
    expectNear(all.max, Vector3(6, 1, 1));
    EXPECT_TRUE(Node::make()->boundingBox().isEmpty());
}

TEST(NodeMembership, SceneMembershipAndGenerationTrackJoiningAndLeaving) {
    Scene scene;
    auto parent = Node::make();
    auto child = Node::make();
    parent->addChildNode(child);
    EXPECT_FALSE(child->isInScene());

    scene.rootNode()->addChildNode(parent);
    EXPECT_TRUE(child->isInScene());
    EXPECT_EQ(child->scene(), &scene);
    // Only the parent is added and removed in this test, so the child's membership and generation
    // must be updated through its ancestor.
    const auto seen = child->sceneGeneration();

    parent->removeFromParentNode();
    EXPECT_FALSE(child->isInScene());
    scene.rootNode()->addChildNode(parent);
    EXPECT_TRUE(child->isInScene());
    // Back in the scene, but a record holding the old generation can tell it left meanwhile.
    EXPECT_NE(child->sceneGeneration(), seen);
}

TEST(NodeMembership, NodesOutliveTheirScene) {
    auto node = Node::make(Geometry::box(1, 1, 1));
    {
        Scene scene;
        scene.rootNode()->addChildNode(node);
        // The scene is never advanced, so the action is still unfinished when the scene is
        // destroyed at the end of this block. The node lives on through the test's own pointer,
        // and its link to the scene has to be cleared, or scene() would return a dangling pointer.
        node->runAction(Action::moveBy(Vector3(1, 0, 0), 1.0));
    }
    EXPECT_FALSE(node->isInScene());
    EXPECT_EQ(node->scene(), nullptr);
    node->setPosition(Vector3(1, 0, 0));  // still usable
    expectNear(node->worldPosition(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace vantiro
