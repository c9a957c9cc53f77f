// Bodies entering and leaving the simulation: where a body starts, and that
// one that left is gone for good while the others carry on.
#include "platform/scene/PhysicsBody.h"
#include "platform/scene/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class PhysicsMembership : public ::testing::Test {
protected:
    // Added to the scene first and placed afterwards, the usual order in the controllers.
    std::shared_ptr<Node> addThenPlace(std::shared_ptr<Geometry> geometry, PhysicsBodyType type, const Vector3& position) {
        auto node = Node::make(std::move(geometry));
        node->setPhysicsBody(PhysicsBody::make(type));
        scene.rootNode()->addChildNode(node);
        node->setPosition(position);
        return node;
    }

    std::shared_ptr<Node> ball(const Vector3& position, PhysicsBodyType type = PhysicsBodyType::Dynamic) {
        return addThenPlace(Geometry::sphere(0.1f), type, position);
    }

    void run(double seconds) {
        const double end = now_ + seconds;
        for (; now_ <= end + 1e-9; now_ += kFrame) scene.update(now_);
    }

    Scene scene;
    double now_ = 0.0;
};

TEST_F(PhysicsMembership, AKinematicBodyPlacedAfterJoiningDoesNotSweepFromTheOrigin) {
    scene.physicsWorld().setGravity(Vector3(0.0f));
    auto wall = addThenPlace(Geometry::box(0.2f, 2, 2), PhysicsBodyType::Kinematic, Vector3(5, 0, 0));
    auto resting = ball(Vector3(5.2f, 0, 0));  // touching the wall's face
    run(0.5);
    EXPECT_NEAR(glm::length(wall->physicsBody()->velocity()), 0.0f, 1e-3f) << "a wall that never moved has no speed";
    EXPECT_NEAR(resting->position().x, 5.2f, 0.05f) << "nor does it push what rests against it";
    EXPECT_LT(glm::length(resting->physicsBody()->velocity()), 0.1f);
}

TEST_F(PhysicsMembership, ABodyTakesItsNodesScaleFromWhenItEntersTheSimulation) {
    auto block = addThenPlace(Geometry::box(1, 1, 1), PhysicsBodyType::Static, Vector3(0.0f));
    block->setScale(Vector3(4.0f));  // top face at y = 2
    auto dropped = ball(Vector3(0, 3, 0));
    run(2.0);
    EXPECT_NEAR(dropped->position().y, 2.1f, 0.05f) << "the ball rests on the scaled block, not on a unit box";
}

TEST_F(PhysicsMembership, ARemovedBodyNoLongerMovesAndTheOthersCarryOn) {
    // Three falling balls; the middle one's slot is refilled when it leaves,
    // which the later removal of the moved one then has to find.
    auto first = ball(Vector3(0, 10, 0));
    auto middle = ball(Vector3(2, 10, 0));
    auto last = ball(Vector3(4, 10, 0));
    run(0.5);
    ASSERT_EQ(scene.physicsWorld().bodyCount(), 3u);

    middle->setPhysicsBody(nullptr);
    const float middleY = middle->position().y;
    run(0.5);
    EXPECT_FLOAT_EQ(middle->position().y, middleY);
    EXPECT_LT(last->position().y, middleY - 1.0f);
    EXPECT_EQ(scene.physicsWorld().bodyCount(), 2u);

    last->removeFromParentNode();
    EXPECT_FALSE(last->physicsBody()->isInWorld());
    const float lastY = last->position().y;
    const float firstY = first->position().y;
    run(0.5);
    EXPECT_FLOAT_EQ(last->position().y, lastY);
    EXPECT_LT(first->position().y, firstY - 1.0f);
    EXPECT_EQ(scene.physicsWorld().bodyCount(), 1u);
    EXPECT_TRUE(first->physicsBody()->isInWorld());
}

TEST_F(PhysicsMembership, ARemovedBodyNoLongerCollides) {
    auto floor = addThenPlace(Geometry::box(4, 1, 4), PhysicsBodyType::Static, Vector3(0.0f));
    auto dropped = ball(Vector3(0, 1, 0));
    run(1.0);
    ASSERT_NEAR(dropped->position().y, 0.6f, 0.05f) << "resting on the floor";
    floor->setPhysicsBody(nullptr);
    run(1.0);
    EXPECT_LT(dropped->position().y, -1.0f) << "falls through where the floor's body was";
}

TEST_F(PhysicsMembership, BodiesThatLeaveBeforeTheirFirstStepNeverEnterIt) {
    auto a = ball(Vector3(0, 10, 0));
    auto b = ball(Vector3(2, 10, 0));
    auto c = ball(Vector3(4, 10, 0));
    a->removeFromParentNode();  // c takes a's place in the queue
    c->setPhysicsBody(nullptr);
    EXPECT_EQ(scene.physicsWorld().bodyCount(), 1u);
    run(0.5);
    EXPECT_FLOAT_EQ(a->position().y, 10.0f);
    EXPECT_FLOAT_EQ(c->position().y, 10.0f);
    EXPECT_LT(b->position().y, 9.0f);
    EXPECT_FALSE(a->physicsBody()->isInWorld());

    // Back in the scene it joins again, from where it is now.
    a->setPosition(Vector3(0, 20, 0));
    scene.rootNode()->addChildNode(a);
    EXPECT_TRUE(a->physicsBody()->isInWorld());
    run(kFrame);
    EXPECT_NEAR(a->position().y, 20.0f, 0.05f);
    EXPECT_LT(a->position().y, 20.0f);
}

}  // namespace
}  // namespace vantiro
