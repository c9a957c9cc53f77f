// What leaves a weapon in the living room: a bullet from the muzzle that
// hits a decoration and says so, bullets leaving after 10 s or below the
// floor, the 35-dot trajectory (drawn directly and by the wand's frame step)
// and what the dots report touching.
#include "WeaponFixture.h"

#include "platform/scene/Geometry.h"
#include "platform/scene/PhysicsBody.h"
#include "platform/scene/PhysicsWorld.h"

namespace vantiro::testing {
namespace {

class ProjectilesTest : public WeaponFixture {
protected:
    // The device at the room's origin looking along -z, level.
    void lookAhead() {
        platform->simulation().setDevicePose(glm::inverse(glm::lookAt(Vector3(0.0f), Vector3(0, 0, -1), Vector3(0, 1, 0))));
        runFrames(1);
    }

    // A placed piece as the catalogue leaves it: an unnamed group around a named model.
    NodePtr placeCrate(const Vector3& at) {
        auto model = Node::make(Geometry::box(0.4f, 0.4f, 0.2f));
        model->setName("Crate");
        auto placed = Node::make();
        placed->addChildNode(model);
        placed->setPosition(at);
        platform->scene().rootNode()->addChildNode(placed);
        vc->art.decosInScene.push_back(placed);
        return placed;
    }

    std::vector<std::string> intersectionLines() const {
        std::vector<std::string> out;
        for (const auto& line : vc->consoleLines()) {
            if (line.rfind("Intersection detected between ", 0) == 0) out.push_back(line);
        }
        return out;
    }

    std::vector<Vector3> dotPositions() const {
        std::vector<Vector3> out;
        for (const auto& dot : vc->weapons.trajectoryNodes) out.push_back(dot->worldPosition());
        return out;
    }
};

TEST_F(ProjectilesTest, ABulletLeavesTheMuzzleFliesAndReportsTheDecorationItHits) {
    lookAhead();
    give(6, 6, 0);
    const Vector3 muzzle = vc->weapons.weaponInRightHand->node->childNodeWithName("MUZZLE", true)->worldPosition();
    const Vector3 launch = vc->pointInFrontOfCamera();
    placeCrate(muzzle + launch * 1.0f);  // one second's flight away

    weapons().useWeaponInRightHand();
    ASSERT_EQ(vc->weapons.bullets.size(), 1u);
    const NodePtr bullet = vc->weapons.bullets.front().node;
    EXPECT_EQ(bullet->parent(), platform->scene().rootNode());
    expectNear(bullet->worldPosition(), muzzle);
    runFor(0.5);
    expectNear(bullet->worldPosition(), muzzle + launch * 0.5f, 0.03f);  // straight on: no gravity on a bullet
    EXPECT_TRUE(intersectionLines().empty());

    runFor(0.7);
    const auto lines = intersectionLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Intersection detected between \"Bullet\" and \"Crate\"");
    EXPECT_LT(glm::dot(bullet->physicsBody()->velocity(), launch), 0.0f) << "the bullet bounced off the crate";
}

TEST_F(ProjectilesTest, BulletsLeaveAfterTenSecondsOrBelowTheFloor) {
    lookAtFloor();  // the floor plane is found at y = -1.4
    lookAhead();
    give(6, 6, 0);
    weapons().useWeaponInRightHand();
    runFor(1.0);
    weapons().useWeaponInRightHand();
    const NodePtr second = vc->weapons.bullets.back().node;
    second->setWorldPosition(Vector3(0.0f, kFloorY - 0.1f, -1.0f));  // as if it had fallen through
    runFor(0.3);
    EXPECT_EQ(vc->weapons.bullets.size(), 1u);
    EXPECT_EQ(second->parent(), nullptr);

    runFor(8.5);
    EXPECT_EQ(countNamed("Bullet"), 1u) << "9.8 s in flight";
    runFor(0.5);
    EXPECT_EQ(countNamed("Bullet"), 0u);
    EXPECT_TRUE(vc->weapons.bullets.empty());
    EXPECT_EQ(platform->runLoop().scheduledTimersByTarget()["retireBullets"], 0u) << "no timer runs without bullets";
}

TEST_F(ProjectilesTest, TheTrajectoryKeepsTheThirtyFiveNewestDotsAndItsBodies) {
    weapons().drawTrajectory({0, 0, -1}, {0, 0, 0});
    ASSERT_EQ(vc->weapons.trajectoryNodes.size(), 35u);
    // The first step: v.y = -0.3 * 0.08, then p = v * 0.08.
    expectNear(vc->weapons.trajectoryNodes.front()->worldPosition(), {0.0f, -0.024f * 0.08f, -0.08f}, 1e-5f);
    runFrames(1);
    const std::size_t bodies = platform->scene().physicsWorld().bodyCount();

    // 35 more steps from elsewhere: the list holds exactly the newest 35.
    weapons().drawTrajectory({1, 0, 0}, {0, 1, 0});
    std::vector<Vector3> expected;
    Vector3 v(1, 0, 0), p(0, 1, 0);
    for (int step = 0; step < 35; ++step) {
        v.y += -0.3f * 0.08f;
        p += v * 0.08f;
        expected.push_back(p);
    }
    const auto positions = dotPositions();
    ASSERT_EQ(positions.size(), 35u);
    for (std::size_t k = 0; k < 35; ++k) expectNear(positions[k], expected[k], 1e-4f);
    EXPECT_EQ(countNamed("Trajectory Dot"), 35u);
    runFrames(1);
    EXPECT_EQ(platform->scene().physicsWorld().bodyCount(), bodies);
    // A frame of physics later the dots have neither fallen nor drifted.
    expectNear(dotPositions().back(), expected.back(), 1e-4f);

    weapons().setTrajectoryEnabled(false);
    EXPECT_EQ(countNamed("Trajectory Dot"), 0u);
}

TEST_F(ProjectilesTest, TheWandDrawsTheTrajectoryEveryFrameWhileItIsOn) {
    lookAhead();
    ASSERT_TRUE(vc->launch(microapps::Wand));
    runFrames(2);
    EXPECT_TRUE(vc->weapons.trajectoryNodes.empty());
    weapons().setTrajectoryEnabled(true);
    runFrames(3);
    EXPECT_EQ(vc->weapons.trajectoryNodes.size(), 35u);
    EXPECT_EQ(countNamed("Trajectory Dot"), 35u);
    // Started at the camera: the first dot is one step from it, as far as the second is from the first.
    const auto positions = dotPositions();
    const float firstStep = glm::length(positions[0] - platform->cameraNode()->worldPosition());
    EXPECT_NEAR(firstStep, glm::length(positions[1] - positions[0]), 0.01f);
    EXPECT_GT(firstStep, 0.0f);
}

TEST_F(ProjectilesTest, ADotTouchingADecorationIsReportedOnceAndKeptAsTheIntersection) {
    const NodePtr crate = placeCrate({0.0f, 0.0f, -1.0f});
    weapons().drawTrajectory({0, 0.1f, -1}, {0, 0, 0});  // dots pass through the crate
    runFrames(3);
    const auto lines = intersectionLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Intersection detected between \"Trajectory Dot\" and \"Crate\"");
    EXPECT_EQ(vc->weapons.trajectoryIntersection, crate);
    // Redrawn in place, the same dots touch the same crate: nothing new to report.
    const std::size_t reported = lines.size();
    weapons().drawTrajectory({0, 0.1f, -1}, {0, 0, 0});
    runFrames(3);
    EXPECT_EQ(intersectionLines().size(), reported);
}

}  // namespace
}  // namespace vantiro::testing
