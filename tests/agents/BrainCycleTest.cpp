// The brain cycle: deaths within a cycle, wandering steps by brain, the walk
// to a treat and the step after arrival.
#include "ControllerFixture.h"

#include "agents/AgentFactory.h"
#include "agents/BrainCycle.h"

#include "platform/scene/Geometry.h"

#include <set>

namespace vantiro::testing {
namespace {

class BrainCycleTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        // Drop whatever start-up brought: each test lists its own agents.
        for (const auto& agent : vc->agents.agentsInScene) agent->body->removeFromParentNode();
        vc->agents.agentsInScene.clear();
    }

    std::shared_ptr<Agent> agent(Brains brain, std::string name, Vector3 at = {0, 0, -2}) {
        auto made = AgentFactory(*vc).createAgent(std::move(name), "UFO1.scn", at.x, at.y, at.z);
        made->brain = brain;
        made->body->setPhysicsBody(nullptr);  // the cycle alone moves it here
        return made;
    }

    void cycle() { BrainCycle(*vc).updateAgentsInScene(); }
    // Time passes for the running actions without the timer's own cycles.
    void advance(double seconds) {
        vc->agents.mindloomTimer->invalidate();
        runFor(seconds);
    }
};

TEST_F(BrainCycleTest, DeadAgentsLeaveInTheCycleThatSeesThemAndTheOthersStillStep) {
    struct Case {
        std::vector<bool> dead;
    };
    for (const Case& c : {Case{{true, false, false}}, Case{{true, false, true}}, Case{{false, false, true}}}) {
        vc->agents.agentsInScene.clear();
        std::vector<std::shared_ptr<Agent>> made;
        for (std::size_t i = 0; i < c.dead.size(); ++i) {
            made.push_back(agent(Brains::UFO, "A" + std::to_string(i)));
            if (c.dead[i]) made.back()->health = 0;
        }
        cycle();
        std::vector<std::shared_ptr<Agent>> living;
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (c.dead[i]) {
                EXPECT_FALSE(made[i]->body->isInScene());
                const std::string line = "-> Vantiro: A" + std::to_string(i) + " has died!";
                EXPECT_TRUE(std::any_of(vc->vantiroCrashLog.begin(), vc->vantiroCrashLog.end(),
                                        [&](const std::string& entry) { return entry.find(line) != std::string::npos; }))
                    << line;
            } else {
                living.push_back(made[i]);
                EXPECT_TRUE(made[i]->body->hasActions()) << "every living agent took its step";
            }
        }
        EXPECT_EQ(vc->agents.agentsInScene, living);
    }
}

// Identifiers are never issued again, so a dead agent's entry would outlive
// it forever; the cycle that drops the agent drops the entry too.
TEST_F(BrainCycleTest, ADroppedAgentLeavesTheRegistryAndTheLivingStay) {
    const auto living = agent(Brains::UFO, "stays");
    const auto dying = agent(Brains::UFO, "goes");
    const std::string livingID = readAgentID(*living->body), dyingID = readAgentID(*dying->body);
    dying->health = 0;
    cycle();
    EXPECT_EQ(vc->agents.agentIDRegistry.count(dyingID), 0u);
    EXPECT_EQ(vc->agents.agentIDRegistry.at(livingID), living);
}

TEST_F(BrainCycleTest, WanderingStepsKeepTheHeightAndFollowTheBrain) {
    const auto ufo = agent(Brains::UFO, "drifter");
    const auto whale = agent(Brains::Whale, "glider");
    cycle();
    for (const auto& a : {ufo, whale}) {
        EXPECT_EQ(a->finalPosition.y, 0.0f);
    }
    const float driftX = std::abs(ufo->finalPosition.x);
    EXPECT_TRUE(driftX == 0.0f || std::abs(driftX - 0.1f) < 1e-6f) << driftX;
    const float glideX = std::abs(whale->finalPosition.x);
    EXPECT_TRUE(glideX == 0.0f || glideX == 1.0f) << glideX;
    const Vector3 glide = whale->finalPosition;

    // A glide lasts 5 s: the next nine cycles only turn the whale.
    for (int i = 0; i < 9; ++i) {
        advance(0.5);
        cycle();
        EXPECT_EQ(whale->finalPosition, glide) << "cycle " << i;
    }
    advance(0.6);
    EXPECT_FALSE(whale->body->hasActions());
    cycle();
    EXPECT_TRUE(whale->body->hasActions()) << "the first cycle after the glide starts a new one";
}

// Agents that draw the same step share one move; each must still travel
// exactly the offset it drew, whatever the others drew.
TEST_F(BrainCycleTest, EveryAgentTravelsTheOffsetItDrew) {
    struct Case {
        Brains brain;
        double seconds;  // how long the step takes
    };
    for (const Case& c : {Case{Brains::UFO, 1.0}, Case{Brains::Humanoid, 1.0}, Case{Brains::Whale, 5.0}}) {
        SCOPED_TRACE(static_cast<int>(c.brain));
        vc->agents.agentsInScene.clear();
        std::vector<std::shared_ptr<Agent>> made;
        std::vector<Vector3> start;
        for (int i = 0; i < 40; ++i) {
            made.push_back(agent(c.brain, "A" + std::to_string(i), {static_cast<float>(i) * 0.5f, 0, -2}));
            start.push_back(made.back()->body->position());
        }
        cycle();
        advance(c.seconds + 0.1);
        std::set<std::pair<float, float>> offsets;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const Vector3 travelled = made[i]->body->position() - start[i];
            EXPECT_NEAR(travelled.x, made[i]->finalPosition.x, 1e-3f) << made[i]->name.value_or("");
            EXPECT_NEAR(travelled.z, made[i]->finalPosition.z, 1e-3f) << made[i]->name.value_or("");
            offsets.insert({made[i]->finalPosition.x, made[i]->finalPosition.z});
        }
        EXPECT_GT(offsets.size(), 3u) << "forty agents drew more than a few different offsets";
        for (const auto& a : made) a->body->removeFromParentNode();
    }
}

TEST_F(BrainCycleTest, AnAgentWalksToTheNewestTreatEatsItAndWandersAgain) {
    const auto walker = agent(Brains::Humanoid, "walker", {0, 0, -2});
    auto older = Node::make(Geometry::sphere(0.05f));
    older->setPosition({-1, 0, -2});
    auto treat = Node::make(Geometry::sphere(0.05f));
    treat->setPosition({1, 0, -2});
    for (const auto& node : {older, treat}) {
        platform->scene().rootNode()->addChildNode(node);
        vc->agents.treatsInScene.push_back(node);
    }

    cycle();
    EXPECT_EQ(walker->targetSelected, std::optional<bool>(true));
    EXPECT_EQ(walker->finalPosition, Vector3(1, 0, -2));
    EXPECT_FALSE(walker->body->hasActions()) << "taking the target is the whole of that cycle";

    cycle();  // the 2 s walk starts
    advance(2.1);
    EXPECT_NEAR(walker->body->position().x, 1.0f, 1e-4f);
    // Another saucer bumps it off the spot: the walk has run its course all the same.
    walker->body->setPosition({0.8f, 0.0f, -2.1f});
    cycle();
    EXPECT_EQ(walker->targetSelected, std::optional<bool>(false));
    advance(2.1);
    cycle();  // after arrival: a drift for a humanoid, and the treat it walked to is eaten
    EXPECT_FALSE(walker->targetSelected.has_value());
    EXPECT_FALSE(treat->isInScene());
    EXPECT_EQ(vc->agents.treatsInScene, std::vector<NodePtr>{older}) << "the other treat stays for later";
    EXPECT_TRUE(older->isInScene());
}

TEST_F(BrainCycleTest, StartingTheTimerAgainDropsTheAgentsAndTheTimerKeepsCycling) {
    agent(Brains::UFO, "one");
    BrainCycle(*vc).startBrainTimer();
    EXPECT_TRUE(vc->agents.agentsInScene.empty());
    const auto a = agent(Brains::UFO, "two");
    a->health = 0;
    runFor(0.55);
    EXPECT_FALSE(a->body->isInScene()) << "the timer ran a cycle within 0.5 s";
}

}  // namespace
}  // namespace vantiro::testing
