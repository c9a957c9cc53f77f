// Swarm bodies (dynamic, gravity-free, moved by their nodes): they part when
// pushed into each other, still meet bullets and obstacles through Bullet,
// obey the masks, and leave the swarm with their nodes.
#include "platform/foundation/Random.h"
#include "platform/scene/PhysicsBody.h"
#include "platform/scene/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantiro {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class PhysicsSwarm : public ::testing::Test {
protected:
    PhysicsSwarm() { startOver(); }

    // A new scene, for the next case of a table.
    void startOver() {
        scene_ = std::make_unique<Scene>();
        contacts.clear();
        now_ = 0.0;
        scene().physicsWorld().setContactBeginHandler([this](const PhysicsContact& contact) {
            contacts.push_back({contact.nodeA->name(), contact.nodeB->name()});
        });
    }

    Scene& scene() { return *scene_; }

    // Made as the agents are: dynamic, not affected by gravity, placed before joining.
    std::shared_ptr<Node> agent(const std::string& name, const Vector3& position, std::shared_ptr<Geometry> geometry = Geometry::sphere(0.1f)) {
        auto node = Node::make(std::move(geometry));
        node->setName(name);
        auto body = PhysicsBody::make(PhysicsBodyType::Dynamic);
        body->affectedByGravity = false;
        node->setPhysicsBody(body);
        node->setPosition(position);
        scene().rootNode()->addChildNode(node);
        return node;
    }

    void run(double seconds) {
        const double end = now_ + seconds;
        for (; now_ <= end + 1e-9; now_ += kFrame) scene().update(now_);
    }

    static float distance(const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
        return glm::length(a->worldPosition() - b->worldPosition());
    }

    std::unique_ptr<Scene> scene_;
    std::vector<std::set<std::string>> contacts;
    double now_ = 0.0;
};

TEST_F(PhysicsSwarm, BodiesDrivenIntoEachOtherEndApartWhereTheyMet) {
    struct Case {
        const char* shape;
        std::shared_ptr<Geometry> geometry;
        float contactDistance;  // centre to centre when touching
        float start;            // each this far from the middle, driven twice as far in a second
    };
    // Slow enough that neither jumps past the other in one frame.
    const std::vector<Case> cases = {
        {"spheres of 10 cm", Geometry::sphere(0.1f), 0.2f, 0.5f},
        {"boxes of 1 cm", Geometry::box(0.01f, 0.01f, 0.01f), 0.01f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        startOver();
        auto left = agent("left", Vector3(-c.start, 0, 0), c.geometry);
        auto right = agent("right", Vector3(c.start, 0, 0), c.geometry);
        run(kFrame);
        ASSERT_TRUE(left->physicsBody()->inSwarm());
        // Each is driven to its partner's start, were nothing to stop it.
        left->runAction(Action::moveBy(Vector3(2 * c.start, 0, 0), 1.0));
        right->runAction(Action::moveBy(Vector3(-2 * c.start, 0, 0), 1.0));
        run(1.2);
        EXPECT_GE(distance(left, right), c.contactDistance * 0.98f) << "they do not pass into each other";
        EXPECT_LE(distance(left, right), c.contactDistance * 1.02f) << "nor are they thrown apart";
        EXPECT_NEAR(left->position().x + right->position().x, 0.0f, 1e-3f) << "equal masses give way equally";
        EXPECT_NEAR(left->position().y, 0.0f, 1e-4f);
        EXPECT_TRUE(contacts.empty()) << "no contact-test masks, no reports";
    }
}

// A body's centre comes from its node's world matrix each step, whether the
// matrix is cached or has to be computed first; an agent brought onto
// another by any of these ways is pushed off it in the next step.
TEST_F(PhysicsSwarm, AnAgentBroughtOntoAnotherIsPushedOffHoweverItsNodeMoved) {
    struct Case {
        const char* how;
        std::function<void(Node& parent, Node& grandparent, const std::shared_ptr<Node>& mover)> bringOnto;
    };
    // The mover starts a metre to the right of the other agent, under a
    // parent under a grandparent, both at the origin.
    const std::vector<Case> cases = {
        {"its parent moved", [](Node& parent, Node&, const std::shared_ptr<Node>&) { parent.setPosition(Vector3(-0.9f, 0, 0)); }},
        {"its grandparent moved", [](Node&, Node& grandparent, const std::shared_ptr<Node>&) { grandparent.setPosition(Vector3(-0.9f, 0, 0)); }},
        {"its parent scaled down", [](Node& parent, Node&, const std::shared_ptr<Node>&) { parent.setScale(Vector3(0.05f)); }},
        {"moved and turned by hand",
         [](Node&, Node&, const std::shared_ptr<Node>& mover) {
             mover->setEulerAngles(Vector3(0, 1, 0));
             mover->setPosition(Vector3(0.1f, 0, 0));
         }},
        {"reparented onto it",
         [](Node&, Node& grandparent, const std::shared_ptr<Node>& mover) {
             auto beside = Node::make();
             beside->setPosition(Vector3(-1.0f, 0, 0.05f));
             grandparent.addChildNode(beside);
             beside->addChildNode(mover);
         }},
    };
    for (const Case& c : cases) {
        for (const bool secondThread : {false, true}) {
            SCOPED_TRACE(std::string(c.how) + (secondThread ? ", split with a worker" : ", on one thread"));
            startOver();
            scene().physicsWorld().swarmThreading = {secondThread, /*fewestMembersToSplit=*/0};
            auto grandparent = Node::make();
            auto parent = Node::make();
            scene().rootNode()->addChildNode(grandparent);
            grandparent->addChildNode(parent);
            auto still = agent("still", Vector3(0, 0, 0));
            auto mover = agent("mover", Vector3(1, 0, 0));
            parent->addChildNode(mover);
            run(2 * kFrame);
            ASSERT_NEAR(distance(still, mover), 1.0f, 1e-5f);
            c.bringOnto(*parent, *grandparent, mover);
            ASSERT_LT(distance(still, mover), 0.15f) << "the fixture brings them into each other";
            run(kFrame);
            EXPECT_GE(distance(still, mover), 0.2f * 0.98f);
            EXPECT_TRUE(mover->physicsBody()->inSwarm());
        }
    }
}

// A bullet as the weapons make one, launched from `from` along +x at 3 m/s.
std::shared_ptr<Node> fireBullet(Scene& scene, const Vector3& from) {
    auto bullet = Node::make(Geometry::sphere(0.015f));
    bullet->setName("Bullet");
    auto body = PhysicsBody::make(PhysicsBodyType::Dynamic);
    body->affectedByGravity = false;
    body->categoryBitMask = 2;
    body->collisionBitMask = 4;    // solid for targets only
    body->contactTestBitMask = 1;  // but hears of agents
    bullet->setPhysicsBody(body);
    bullet->setPosition(from);
    body->applyForce(Vector3(3, 0, 0), /*impulse=*/true);
    scene.rootNode()->addChildNode(bullet);
    return bullet;
}

TEST_F(PhysicsSwarm, ABulletPassesThroughASwarmBodyAndReportsTheHitOnce) {
    auto target = agent("agent", Vector3(0, 0, 0), Geometry::box(0.05f, 0.05f, 0.05f));
    auto bullet = fireBullet(scene(), Vector3(-1, 0, 0));
    run(1.0);
    EXPECT_TRUE(target->physicsBody()->inSwarm());
    EXPECT_FALSE(bullet->physicsBody()->inSwarm()) << "a body launched with an impulse is Bullet's";
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], (std::set<std::string>{"Bullet", "agent"}));
    EXPECT_GT(bullet->position().x, 1.5f) << "it flew on through the agent";
    EXPECT_NEAR(glm::length(target->position()), 0.0f, 1e-4f) << "and did not push it";
}

// An agent that wandered while nothing outside the swarm moved had its
// broadphase box renewed many times with nobody looking; a bullet fired at
// where it is now must still meet it there, and not where it was.
TEST_F(PhysicsSwarm, ABulletMeetsASwarmBodyWhereItWanderedWhileNothingElseMoved) {
    struct Case {
        const char* what;
        bool besideAWall;  // an ordinary body that never moves
    };
    for (const Case& c : {Case{"alone", false}, Case{"beside a wall", true}}) {
        SCOPED_TRACE(c.what);
        startOver();
        if (c.besideAWall) {
            auto wall = Node::make(Geometry::box(0.2f, 2, 2));
            wall->setName("wall");
            wall->setPhysicsBody(PhysicsBody::make(PhysicsBodyType::Static));
            wall->setPosition(Vector3(3, 0, 0));
            scene().rootNode()->addChildNode(wall);
        }
        auto target = agent("agent", Vector3(0, 0, 0), Geometry::box(0.05f, 0.05f, 0.05f));
        auto bystander = agent("bystander", Vector3(0, 0, 2), Geometry::box(0.05f, 0.05f, 0.05f));
        target->runAction(Action::moveBy(Vector3(0, 0, -3), 1.0));
        run(1.2);
        ASSERT_NEAR(target->position().z, -3.0f, 1e-3f);
        auto bullet = fireBullet(scene(), Vector3(-1, 0, -3));
        run(1.0);
        ASSERT_EQ(contacts.size(), 1u);
        EXPECT_EQ(contacts[0], (std::set<std::string>{"Bullet", "agent"}));
        EXPECT_GT(bullet->position().x, 1.5f) << "it flew on through the agent";
        EXPECT_NEAR(target->position().x, 0.0f, 1e-4f) << "and did not push it";
    }
}

TEST_F(PhysicsSwarm, MasksDecideWhetherSwarmBodiesPushAndReport) {
    struct Case {
        const char* what;
        std::uint32_t collisionOfLeft;
        std::uint32_t contactTestOfLeft;
        bool pushed;
        std::size_t reports;
    };
    const std::vector<Case> cases = {
        {"colliding, not tested", 0xFFFFFFFFu, 0, true, 0},
        {"colliding and tested", 0xFFFFFFFFu, 1, true, 1},
        {"tested only: passes through, reported once", 0, 1, false, 1},
        {"neither", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        auto left = agent("left", Vector3(-0.5f, 0, 0));
        auto right = agent("right", Vector3(0.5f, 0, 0));
        left->physicsBody()->collisionBitMask = c.collisionOfLeft;
        left->physicsBody()->contactTestBitMask = c.contactTestOfLeft;
        left->runAction(Action::moveBy(Vector3(1, 0, 0), 1.0));
        right->runAction(Action::moveBy(Vector3(-1, 0, 0), 1.0));
        run(1.2);
        if (c.pushed) EXPECT_GE(distance(left, right), 0.19f);
        else EXPECT_NEAR(left->position().x, 0.5f, 1e-3f) << "swapped places untouched";
        EXPECT_EQ(contacts.size(), c.reports);
    }
}

TEST_F(PhysicsSwarm, ABodyThatLeftTheSceneIsGoneFromTheSwarmUntilItComesBack) {
    auto stayer = agent("stayer", Vector3(0, 0, 0));
    auto mover = agent("mover", Vector3(-1, 0, 0));
    run(kFrame);
    stayer->removeFromParentNode();
    EXPECT_FALSE(stayer->physicsBody()->inSwarm());
    EXPECT_EQ(scene().physicsWorld().bodyCount(), 1u);
    mover->runAction(Action::moveBy(Vector3(2, 0, 0), 1.0));
    run(1.1);
    EXPECT_NEAR(mover->position().x, 1.0f, 1e-3f) << "nothing is left where the stayer was";
    EXPECT_NEAR(stayer->position().x, 0.0f, 1e-6f);

    // Back in the scene it joins the swarm again, from where its node is, and is in the way once more.
    scene().rootNode()->addChildNode(stayer);
    mover->runAction(Action::moveBy(Vector3(-2, 0, 0), 1.0));
    run(1.1);
    EXPECT_TRUE(stayer->physicsBody()->inSwarm());
    EXPECT_GE(distance(stayer, mover), 0.19f);
    EXPECT_GT(mover->position().x, stayer->position().x) << "the mover pushed it along and did not pass it";
}

TEST_F(PhysicsSwarm, AnImpulseMakesASwarmBodyAnOrdinaryDynamicOne) {
    auto ball = agent("ball", Vector3(0, 0, 0));
    run(kFrame);
    ASSERT_TRUE(ball->physicsBody()->inSwarm());
    ball->physicsBody()->applyForce(Vector3(2, 0, 0), /*impulse=*/true);
    EXPECT_FALSE(ball->physicsBody()->inSwarm());
    run(1.0);
    EXPECT_NEAR(ball->position().x, 2.0f, 0.1f);
    EXPECT_NEAR(ball->physicsBody()->velocity().x, 2.0f, 0.05f);
}

TEST_F(PhysicsSwarm, AStaticBodyItCollidesWithStopsASwarmBody) {
    auto wall = Node::make(Geometry::box(0.2f, 2, 2));
    wall->setName("wall");
    wall->setPhysicsBody(PhysicsBody::make(PhysicsBodyType::Static));
    scene().rootNode()->addChildNode(wall);
    auto ball = agent("ball", Vector3(-1, 0, 0));
    ball->physicsBody()->contactTestBitMask = 1;
    ball->runAction(Action::moveBy(Vector3(2, 0, 0), 2.0));
    run(2.2);
    EXPECT_NEAR(ball->position().x, -0.2f, 0.02f) << "resting against the wall's face";
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0], (std::set<std::string>{"ball", "wall"}));
}

// While a swarm body overlaps a body outside the swarm, Bullet holds a pair
// of the two; whatever ends the swarm body's time there must take the pair
// along, and the other body must meet the next swarm body as before.
TEST_F(PhysicsSwarm, ABodyLeavingTheSwarmAgainstAWallLeavesTheWallAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<Node>&)> leave;
    };
    const std::vector<Case> cases = {
        {"taken out of the scene", [](const std::shared_ptr<Node>& node) { node->removeFromParentNode(); }},
        {"given an impulse away", [](const std::shared_ptr<Node>& node) { node->physicsBody()->applyForce(Vector3(0, 0, -3), true); }},
        {"taken out and put back", [this](const std::shared_ptr<Node>& node) {
             node->removeFromParentNode();
             scene().rootNode()->addChildNode(node);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        auto wall = Node::make(Geometry::box(0.2f, 2, 2));
        wall->setName("wall");
        wall->setPhysicsBody(PhysicsBody::make(PhysicsBodyType::Static));
        scene().rootNode()->addChildNode(wall);
        auto first = agent("first", Vector3(-0.15f, 0, 0));  // half a radius into the wall's face
        first->physicsBody()->contactTestBitMask = 1;
        run(0.1);
        ASSERT_TRUE(first->physicsBody()->inSwarm());
        EXPECT_NEAR(first->position().x, -0.2f, 0.01f) << "pushed out of the wall";
        ASSERT_EQ(contacts.size(), 1u);

        c.leave(first);
        run(0.1);
        auto second = agent("second", Vector3(-1, 0, 0.5f));
        second->physicsBody()->contactTestBitMask = 1;
        second->runAction(Action::moveBy(Vector3(2, 0, 0), 2.0));
        run(2.2);
        EXPECT_NEAR(second->position().x, -0.2f, 0.02f) << "the wall stopped the next one";
        EXPECT_NE(std::find(contacts.begin(), contacts.end(), std::set<std::string>{"second", "wall"}), contacts.end());
    }
}

// A crowd too dense to wander freely: every agent driven across its
// neighbours, some under a parent that turns and drifts, some reporting
// contacts. What a step does must not depend on whether a second thread
// shared the grid's work, down to the last bit of every position and the
// order of the reports.
TEST(PhysicsSwarmThreads, ASplitStepMovesAndReportsExactlyAsOneThreadDoes) {
    struct Outcome {
        std::vector<Vector3> positions;
        std::vector<std::pair<std::string, std::string>> contacts;
        std::size_t pushed = 0;  // agents that ended a frame off their action's path
    };
    const auto simulate = [](bool secondThread) {
        Scene scene;
        scene.physicsWorld().swarmThreading = {secondThread, /*fewestMembersToSplit=*/0};
        Outcome outcome;
        scene.physicsWorld().setContactBeginHandler([&](const PhysicsContact& contact) {
            // Which node of a pair comes first goes by where the bodies lie in memory.
            outcome.contacts.push_back(std::minmax(contact.nodeA->name(), contact.nodeB->name()));
        });
        auto raft = Node::make();
        raft->setPosition(Vector3(3, 0, -2));
        raft->setEulerAngles(Vector3(0, 0.4f, 0));
        scene.rootNode()->addChildNode(raft);
        raft->runAction(Action::repeatForever(Action::group({Action::rotateBy(0, 1, 0, 2.0), Action::moveBy(Vector3(0.2f, 0, 0.1f), 2.0)})));
        Random random(5);
        std::vector<std::shared_ptr<Node>> agents;
        for (int i = 0; i < 600; ++i) {
            auto node = Node::make(Geometry::sphere(i % 3 == 0 ? 0.15f : 0.1f));
            node->setName("agent " + std::to_string(i));
            auto body = PhysicsBody::make(PhysicsBodyType::Dynamic);
            body->affectedByGravity = false;
            if (i % 7 == 0) body->contactTestBitMask = 1;
            node->setPhysicsBody(body);
            node->setPosition(Vector3(static_cast<float>(random.uniform(0, 6)), 0.0f, static_cast<float>(random.uniform(0, 6))));
            (i % 5 == 0 ? raft : scene.rootNode())->addChildNode(node);
            node->runAction(Action::moveBy(Vector3(static_cast<float>(random.uniform(-1.5, 1.5)), 0.0f, static_cast<float>(random.uniform(-1.5, 1.5))), 1.0));
            agents.push_back(std::move(node));
        }
        for (int frame = 0; frame < 90; ++frame) {
            // Bullets meet agents through their stand-ins' loose boxes, which
            // a split step renews on the worker; by now the agents have
            // wandered out of the boxes they joined with.
            if (frame == 45) {
                for (int i = 0; i < 4; ++i) fireBullet(scene, Vector3(-0.5f, 0.0f, 0.7f + 1.5f * static_cast<float>(i)));
            }
            std::vector<Vector3> before;
            for (const auto& agent : agents) before.push_back(agent->position());
            scene.update(frame / 60.0);
            for (std::size_t i = 0; i < agents.size(); ++i) {
                if (glm::length(agents[i]->position() - before[i]) > 0.05f) ++outcome.pushed;  // an action moves one at most 0.036 m a frame
            }
        }
        for (const auto& agent : agents) outcome.positions.push_back(agent->worldPosition());
        return outcome;
    };
    const Outcome alone = simulate(false);
    const Outcome split = simulate(true);
    EXPECT_GT(alone.pushed, 0u) << "the crowd is dense enough for pushes";
    EXPECT_FALSE(alone.contacts.empty()) << "and for reports";
    EXPECT_TRUE(std::any_of(alone.contacts.begin(), alone.contacts.end(), [](const auto& c) { return c.first == "Bullet"; }))
        << "bullets hit agents";
    ASSERT_EQ(split.positions.size(), alone.positions.size());
    for (std::size_t i = 0; i < alone.positions.size(); ++i) {
        ASSERT_EQ(split.positions[i], alone.positions[i]) << "agent " << i;
    }
    EXPECT_EQ(split.contacts, alone.contacts);
}

}  // namespace
}  // namespace vantiro
