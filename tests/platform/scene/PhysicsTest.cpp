/*
 * Drives a whole Scene through simulated time and checks what its physics world does to the nodes:
 * falling, impulses, contact reports and kinematic motion. The bodies join the scene first, then a
 * helper calls update with times chosen by the test, so results do not depend on the wall clock.
 * Contact distances are worked out from balls of radius 0.1.
 */
#include "platform/scene/PhysicsBody.h"
#include "platform/scene/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <set>

namespace vantiro {
namespace {

// googletest builds a new fixture for each test, so each one starts with an empty scene and may
// begin its clock at 0.
class Physics : public ::testing::Test {
protected:
    // The position is set before the node joins the scene, so the ball is already in place when
    // its body enters the world.
    std::shared_ptr<Node> addBall(const Vector3& position, PhysicsBodyType type, const std::string& name) {
        auto node = Node::make(Geometry::sphere(0.1f));
        node->setName(name);
        node->setPosition(position);
        node->setPhysicsBody(PhysicsBody::make(type));
        scene.rootNode()->addChildNode(node);
        return node;
    }

    // Both ends are included: 0 to 1 gives 61 updates, and the 1e-9 keeps rounding in the repeated
    // additions from dropping the last one. No time is remembered between calls, so a test that
    // carries on must start one step after the previous end.
    void run(double from, double to, double step = 1.0 / 60.0) {
        for (double t = from; t <= to + 1e-9; t += step) scene.update(t);
    }

    Scene scene;
};

TEST_F(Physics, DynamicBodiesFallUnlessGravityIsOff) {
    auto falling = addBall({0, 10, 0}, PhysicsBodyType::Dynamic, "falling");
    auto floating = Node::make(Geometry::sphere(0.1f));
    auto body = PhysicsBody::make(PhysicsBodyType::Dynamic);
    body->affectedByGravity = false;
    floating->setPhysicsBody(body);
    floating->setPosition(Vector3(5, 10, 0));
    scene.rootNode()->addChildNode(floating);
    run(0.0, 1.0);
    // About g/2 after one second.
    EXPECT_NEAR(falling->position().y, 10.0f - 4.9f, 0.3f);
    EXPECT_NEAR(floating->position().y, 10.0f, 1e-4f);
}

TEST_F(Physics, ImpulseSetsAMassiveBodyMoving) {
    scene.physicsWorld().setGravity(Vector3(0.0f));
    auto ball = addBall({0, 0, 0}, PhysicsBodyType::Dynamic, "ball");
    ball->physicsBody()->applyForce(Vector3(2, 0, 0), /*impulse=*/true);  // mass 1: 2 m/s
    run(0.0, 1.0);
    EXPECT_NEAR(ball->position().x, 2.0f, 0.1f);
    EXPECT_NEAR(ball->physicsBody()->velocity().x, 2.0f, 0.05f);
}

TEST_F(Physics, ContactBeginIsReportedOnceWhileBodiesTouch) {
    scene.physicsWorld().setGravity(Vector3(0.0f));
    std::vector<std::pair<std::string, std::string>> contacts;
    scene.physicsWorld().setContactBeginHandler([&](const PhysicsContact& contact) {
        contacts.emplace_back(contact.nodeA->name(), contact.nodeB->name());
    });
    auto bullet = addBall({-1, 0, 0}, PhysicsBodyType::Dynamic, "Bullet");
    // Only the bullet asks for reports; the wall keeps its default masks, so one side asking has
    // to be enough.
    bullet->physicsBody()->contactTestBitMask = 1;
    auto wall = Node::make(Geometry::box(0.2f, 2, 2));
    wall->setName("wall");
    wall->setPhysicsBody(PhysicsBody::make(PhysicsBodyType::Kinematic));
    scene.rootNode()->addChildNode(wall);
    // Slowly into the wall and resting against it: one begin, not one per step.
    bullet->physicsBody()->setVelocity(Vector3(1, 0, 0));
    // Ball and wall touch when their centres are 0.1 + 0.1 apart, at x = -0.2. From -1 at 1 m/s
    // that takes 0.8 s, leaving about 1.2 s in which a repeated report would show.
    run(0.0, 2.0);
    ASSERT_EQ(contacts.size(), 1u);
    // A set, because the test does not fix which of the two bodies comes as nodeA.
    const auto names = std::set<std::string>{contacts[0].first, contacts[0].second};
    EXPECT_EQ(names, (std::set<std::string>{"Bullet", "wall"}));

    // Separate and touch again: a second begin.
    bullet->setPosition(Vector3(-1, 0, 0));
    // Standing still 0.8 short of contact, the ball leaves time for the old touch to end without
    // starting a new one.
    bullet->physicsBody()->setVelocity(Vector3(0.0f));
    run(2.0 + 1.0 / 60.0, 2.5);
    EXPECT_EQ(contacts.size(), 1u);
    bullet->physicsBody()->setVelocity(Vector3(2, 0, 0));
    run(2.5 + 1.0 / 60.0, 3.5);
    EXPECT_EQ(contacts.size(), 2u);
}

TEST_F(Physics, NoContactReportWithoutMatchingMasks) {
    scene.physicsWorld().setGravity(Vector3(0.0f));
    int reported = 0;
    scene.physicsWorld().setContactBeginHandler([&](const PhysicsContact&) { ++reported; });
    auto a = addBall({0, 0, 0}, PhysicsBodyType::Dynamic, "a");
    // Centres 0.15 apart with radii adding up to 0.2 overlap from the start, so the zero below
    // comes from the masks and not from a miss.
    auto b = addBall({0.15f, 0, 0}, PhysicsBodyType::Dynamic, "b");
    run(0.0, 0.5);
    EXPECT_EQ(reported, 0);
}

// A body that only contact-tests another's category (its collision mask
// leaves it out) still reports touching it, and passes through it unpushed;
// two such bodies that test neither's category never meet.
TEST_F(Physics, ContactTestOnlyPairsReportWithoutPushing) {
    scene.physicsWorld().setGravity(Vector3(0.0f));
    std::vector<std::set<std::string>> contacts;
    scene.physicsWorld().setContactBeginHandler([&](const PhysicsContact& contact) {
        contacts.push_back({contact.nodeA->name(), contact.nodeB->name()});
    });
    auto target = Node::make(Geometry::box(0.2f, 2, 2));
    target->setName("target");
    auto targetBody = PhysicsBody::make(PhysicsBodyType::Static);
    targetBody->categoryBitMask = 8;
    targetBody->collisionBitMask = 4;  // solid for a third kind of body only
    target->setPhysicsBody(targetBody);
    scene.rootNode()->addChildNode(target);
    auto probe = [&](const std::string& name, const Vector3& at) {
        auto node = addBall(at, PhysicsBodyType::Dynamic, name);
        // The target's collision mask 4 does not contain 16 and the probe's is 0, so neither
        // pushes the other. Contact test 8 matches the target's category 8, but 8 & 16 is 0
        // between two probes.
        node->physicsBody()->categoryBitMask = 16;
        node->physicsBody()->collisionBitMask = 0;
        node->physicsBody()->contactTestBitMask = 8;
        return node;
    };
    auto ghost = probe("ghost", {-1, 0, 0});
    probe("neighbour", {-1.05f, 0, 0});  // overlapping the ghost at the start
    ghost->physicsBody()->setVelocity(Vector3(1, 0, 0));
    run(0.0, 2.0);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], (std::set<std::string>{"ghost", "target"}));
    // Unhindered, 2 s at 1 m/s carries it from -1 to about 1; a solid target would hold it near
    // -0.2.
    EXPECT_GT(ghost->position().x, 0.8f) << "the target does not stop a body that only tests for contacts";
}

TEST_F(Physics, KinematicBodiesFollowTheirNodesAndLeaveWithThem) {
    auto mover = addBall({0, 0, 0}, PhysicsBodyType::Kinematic, "mover");
    mover->runAction(Action::moveBy(Vector3(0, 5, 0), 1.0));
    run(0.0, 1.0);
    EXPECT_NEAR(mover->position().y, 5.0f, 1e-4f);  // gravity does not touch it
    EXPECT_EQ(scene.physicsWorld().bodyCount(), 1u);
    mover->removeFromParentNode();
    // The count drops on removal itself, without waiting for another update.
    EXPECT_EQ(scene.physicsWorld().bodyCount(), 0u);
    EXPECT_FALSE(mover->physicsBody()->isInWorld());
}

}  // namespace
}  // namespace vantiro
