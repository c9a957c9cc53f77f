/*
 * Checks how a billboard constraint turns a node when the scene updates: about chosen axes, while
 * hidden, and after actions. The fixture puts a camera and a label under one root, and each test
 * sets constraints on the label, calls update and then compares world axes. Expected directions
 * are read from the nodes after the update, so they include whatever moved during it. The order of
 * hiding, showing and updating matters, because the hidden cases check the local orientation
 * before the label is shown again.
 */
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace vantiro {
namespace {

// The EXPECT macros do not stop the test, so a mismatch reports each wrong component. Failures
// point into this helper, which is why looping tests add SCOPED_TRACE.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Indexing a glm matrix gives a column, so 0, 1 and 2 are the node's x, y and z axes in world
// space. Normalizing removes scale; a zero scale on that axis would leave nothing to normalize.
Vector3 worldAxis(const Node& node, int axis) { return glm::normalize(Vector3(node.worldTransform()[axis])); }

class Billboard : public ::testing::Test {
protected:
    Billboard() {
        camera->setPosition(Vector3(3, 4, 0));
        camera->lookAt(Vector3(0, 0, -4));
        scene.rootNode()->addChildNode(camera);
        scene.setPointOfView(camera);
        parent->setEulerAngles(Vector3(0.2f, 2.0f, 0.1f));  // the constraint works in world space
        parent->setPosition(Vector3(0, 0, -4));
        parent->addChildNode(label);
        scene.rootNode()->addChildNode(parent);
    }

    Scene scene;
    // The nodes are created before the constructor body runs, which is what lets it link them
    // together.
    std::shared_ptr<Node> camera = Node::make();
    std::shared_ptr<Node> parent = Node::make();
    std::shared_ptr<Node> label = Node::make(Geometry::plane(1, 1));
};

TEST_F(Billboard, YAxisOnlyTurnsAboutTheVertical) {
    label->setConstraints({std::make_shared<BillboardConstraint>(BillboardConstraint::Y)});
    scene.update(0.0);
    expectNear(worldAxis(*label, 1), Vector3(0, 1, 0));  // stays upright
    const Vector3 toCamera = camera->worldPosition() - label->worldPosition();
    // From (0, 0, -4) to the camera at (3, 4, 0) is (3, 4, 4); dropping the height gives (3, 0,
    // 4), so the label should face (0.6, 0, 0.8).
    expectNear(worldAxis(*label, 2), glm::normalize(Vector3(toCamera.x, 0, toCamera.z)));
}

TEST_F(Billboard, XAndYTiltTowardsTheCamera) {
    label->setConstraints({std::make_shared<BillboardConstraint>(BillboardConstraint::X | BillboardConstraint::Y)});
    scene.update(0.0);
    const Vector3 toCamera = glm::normalize(camera->worldPosition() - label->worldPosition());
    expectNear(worldAxis(*label, 2), toCamera);
    EXPECT_NEAR(worldAxis(*label, 0).y, 0.0f, 1e-4f);  // no roll
}

TEST_F(Billboard, AllAxesCopyTheCameraOrientationAndFollowIt) {
    auto constraint = std::make_shared<BillboardConstraint>();
    label->setConstraints({constraint});
    scene.update(0.0);
    // The camera looks straight at the label here, so copying its orientation and facing its
    // position agree. Only the turn below tells them apart.
    for (int axis = 0; axis < 3; ++axis) expectNear(worldAxis(*label, axis), worldAxis(*camera, axis));
    // The camera moves; the next update follows; the shared constraint serves another node too.
    camera->setEulerAngles(Vector3(0.0f, -0.7f, 0.3f));
    auto other = Node::make();
    other->setConstraints({constraint});
    // This node hangs directly under the root while the label has a turned parent, so equal world
    // axes need different local orientations from one shared constraint.
    scene.rootNode()->addChildNode(other);
    scene.update(1.0);
    for (int axis = 0; axis < 3; ++axis) {
        expectNear(worldAxis(*label, axis), worldAxis(*camera, axis));
        expectNear(worldAxis(*other, axis), worldAxis(*camera, axis));
    }
}

TEST_F(Billboard, AHiddenNodeStaysAsItWasAndTurnsOnceShown) {
    struct Case {
        const char* what;
        std::uint8_t axes;
    };
    for (const Case& c : {Case{"all axes", BillboardConstraint::all}, Case{"about y", BillboardConstraint::Y}}) {
        SCOPED_TRACE(c.what);
        // The previous case left the label turned, so each case starts again from the identity (w
        // first).
        label->setOrientation(Quaternion(1, 0, 0, 0));
        label->setConstraints({std::make_shared<BillboardConstraint>(c.axes)});
        label->setHidden(true);
        scene.update(0.0);
        EXPECT_EQ(label->orientation(), Quaternion(1, 0, 0, 0)) << "not turned while hidden";
        label->setHidden(false);
        scene.update(0.0);
        const Vector3 toCamera = camera->worldPosition() - label->worldPosition();
        const Vector3 facing = c.axes == BillboardConstraint::Y ? glm::normalize(Vector3(toCamera.x, 0, toCamera.z))
                                                                : worldAxis(*camera, 2);
        expectNear(worldAxis(*label, 2), facing);
    }
}

// A hidden billboard is off the scene's per-frame list until it is shown;
// however it got there, the first update after it is shown must turn it.
TEST_F(Billboard, AHiddenNodeIsTurnedByTheFirstUpdateAfterItIsShownWhateverCameBetween) {
    const struct {
        const char* name;
        std::function<void()> between;
    } cases[] = {
        {"the camera moved over several updates", [this] {
             for (int i = 1; i <= 3; ++i) {
                 // Ends at (0, 4, 3) and stays there for the later cases; the final check reads
                 // the camera's current axes, so it still holds.
                 camera->setPosition(Vector3(3.0f - i, 4, i));
                 scene.update(i);
             }
         }},
        {"shown, hidden and shown again between updates", [this] {
             label->setHidden(false);
             label->setHidden(true);
             label->setHidden(false);
             // Each step must end with the label hidden, or the check that it was not turned would
             // lose its meaning.
             label->setHidden(true);
         }},
        {"taken out of the scene and put back while hidden", [this] {
             // The fixture's own pointer keeps the label alive while it has no parent.
             label->removeFromParentNode();
             scene.update(1.0);
             parent->addChildNode(label);
             scene.update(2.0);
         }},
        {"given its constraint again while hidden", [this] {
             label->setConstraints(label->constraints());
             scene.update(1.0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        label->setOrientation(Quaternion(1, 0, 0, 0));
        label->setConstraints({std::make_shared<BillboardConstraint>()});
        label->setHidden(true);
        scene.update(0.0);
        c.between();
        EXPECT_EQ(label->orientation(), Quaternion(1, 0, 0, 0)) << "not turned while hidden";
        label->setHidden(false);
        scene.update(10.0);
        for (int axis = 0; axis < 3; ++axis) expectNear(worldAxis(*label, axis), worldAxis(*camera, axis));
    }
}

// Only constraints that say they leave hidden nodes alone are skipped.
TEST_F(Billboard, AConstraintThatActsOnHiddenNodesStillRunsOnThem) {
    struct Counting : Constraint {
        // Only apply is overridden, so the base class's default decides whether hidden nodes are
        // visited. The counter is mutable because apply is const.
        void apply(Node&, const Matrix4&) const override { ++applied; }
        mutable int applied = 0;
    };
    auto counting = std::make_shared<Counting>();
    label->setConstraints({std::make_shared<BillboardConstraint>(), counting});
    label->setHidden(true);
    for (int i = 0; i < 3; ++i) scene.update(i);
    EXPECT_EQ(counting->applied, 3);
    EXPECT_EQ(label->orientation(), Quaternion(1, 0, 0, 0)) << "the billboard beside it still leaves it alone";
}

TEST_F(Billboard, RunsAfterActions) {
    label->setConstraints({std::make_shared<BillboardConstraint>(BillboardConstraint::Y)});
    label->runAction(Action::rotateBy(0, 1.0f, 0, 0.0));  // would turn it away
    // Both actions have zero duration, so they finish within the single update. A constraint run
    // before them would face the camera from the old position and then be rotated by one radian.
    label->runAction(Action::moveBy(Vector3(5, 0, 0), 0.0));
    scene.update(0.0);
    const Vector3 toCamera = camera->worldPosition() - label->worldPosition();
    expectNear(worldAxis(*label, 2), glm::normalize(Vector3(toCamera.x, 0, toCamera.z)));
}

}  // namespace
}  // namespace vantiro
