// Agents as they come into being: identifiers issued and issued again, names,
// nametags, bodies with their physics, and agents made inside a virtual world.
#include "ControllerFixture.h"

#include "agents/AgentFactory.h"

#include "platform/scene/PhysicsBody.h"

namespace vantiro::testing {
namespace {

// Checks what createAgent returns and what it leaves behind in the scene, the agent list and the
// identifier registry. Each test starts the app through the fixture, which then notes how many
// identifiers are already taken, so expected ones are counted from there. The tests set controller
// state such as the global nametag switch or the virtual world before creating an agent, as the
// outcome depends on it. Positions are compared per axis within 1e-4, which leaves room for float
// rounding in the transforms.
void expectNearPosition(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class AgentFactoryTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        // Start-up brings its own creatures; count from the numbers they took.
        firstNumber = vc->agents.agentIdentifiersIssued;
    }

    // All agents are asked for at the same spot, (0.5, -0.2, -1.0), which the position checks
    // repeat.
    std::shared_ptr<Agent> create(const std::string& model = "UFO3.scn", std::optional<std::string> name = {}) {
        return AgentFactory(*vc).createAgent(std::move(name), model, 0.5f, -0.2f, -1.0f);
    }

    // Offsets count from the first agent a test makes: if start-up took 4 numbers, id(0) is
    // "AGENT4" and id(1) is "AGENT5".
    std::string id(std::int64_t number) const { return "AGENT" + std::to_string(firstNumber + number); }

    std::int64_t firstNumber = 0;
};

TEST_F(AgentFactoryTest, IdentifiersAreNeverIssuedTwiceSoATapReachesTheAgentItTouched) {
    const auto first = create();
    const auto second = create();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(readAgentID(*first->body), id(0));
    EXPECT_EQ(readAgentID(*second->body), id(1));
    EXPECT_EQ(vc->agents.agentIDRegistry.at(id(1)), second);

    // After a removal the list is shorter, but the next number is still new:
    // the living second agent keeps its identifier to itself.
    auto& agents = vc->agents.agentsInScene;
    // The list is shortened by hand and the registry left alone. A number derived from the list's
    // length would now fall back and collide with the second agent's.
    agents.erase(std::find(agents.begin(), agents.end(), first));
    first->body->removeFromParentNode();
    const auto third = create();
    EXPECT_EQ(readAgentID(*third->body), id(2));
    EXPECT_EQ(vc->agents.agentIDRegistry.at(id(1)), second);
    EXPECT_EQ(vc->agents.agentIDRegistry.at(id(2)), third);

    renameAgentID("AGENT99", *third->body);
    EXPECT_EQ(readAgentID(*third->body), "AGENT99");
}

TEST_F(AgentFactoryTest, ANewAgentCarriesItsModelNameTagAndWeightlessBody) {
    const auto agent = create("S4 Sports Model.scn");
    ASSERT_TRUE(agent);
    // The extension is cut off the model ID; WorldContent::restore relies on this when it appends
    // ".scn" again.
    EXPECT_EQ(agent->modelID, "S4 Sports Model");
    EXPECT_EQ(agent->brain, Brains::UFO);
    // No name was passed, so this one comes from the factory.
    EXPECT_EQ(agent->name, "Unidentified Flying Object");
    EXPECT_EQ(agent->maxScale, 4.0);
    EXPECT_EQ(agent->minScale, 0.1);
    expectNearPosition(agent->body->worldPosition(), {0.5f, -0.2f, -1.0f});
    ASSERT_TRUE(agent->body->physicsBody());
    EXPECT_EQ(agent->body->physicsBody()->type(), PhysicsBodyType::Dynamic);
    EXPECT_FALSE(agent->body->physicsBody()->affectedByGravity);

    ASSERT_TRUE(agent->nametag);
    EXPECT_EQ(agent->nametag->parent(), agent->body);
    EXPECT_EQ(agent->nametag->name(), "nametag");
    EXPECT_EQ(agent->nametag->geometry()->textParameters()->string, "Unidentified Flying Object");
    EXPECT_EQ(agent->nametag->constraints().front(), vc->billboardConstraint);
    EXPECT_TRUE(agent->nametag->isHidden()) << "tags are off by default";
    EXPECT_FALSE(agent->nametagEnabled);
    agent->showNametag();
    EXPECT_TRUE(agent->nametag->isHidden()) << "a tag not enabled stays hidden";

    // Switched on before the next agent is made, which then comes out with its tag enabled and
    // showing, without a call to showNametag.
    vc->agents.nametagsEnabledGlobally = true;
    const auto tagged = create("UFO1.scn", "Zork");
    EXPECT_TRUE(tagged->nametagEnabled);
    EXPECT_FALSE(tagged->nametag->isHidden());
    EXPECT_EQ(tagged->name, "Zork");
    tagged->hideNametag();
    EXPECT_TRUE(tagged->nametag->isHidden());
}

TEST_F(AgentFactoryTest, InAVirtualWorldTheAgentLivesInsideItWhereItWasAsked) {
    auto world = Node::make();
    // The world is both shifted and turned, so a position wrongly taken as local to it would miss
    // the expected point.
    world->setPosition({2, 0, 3});
    world->setEulerAngles({0, 0.7f, 0});
    platform->scene().rootNode()->addChildNode(world);
    vc->vr.VRWorld = world;
    vc->vr.vrMode = true;
    const auto agent = create();
    EXPECT_EQ(agent->body->parent(), world);
    expectNearPosition(agent->body->worldPosition(), {0.5f, -0.2f, -1.0f});
}

TEST_F(AgentFactoryTest, AModelOutsideTheCatalogueMakesNoAgent) {
    // Start-up has already listed creatures, so the size is compared with its earlier value and
    // not with zero.
    const auto before = vc->agents.agentsInScene.size();
    // A null result is the signal WorldContent::restore checks to skip an agent whose model cannot
    // be made.
    EXPECT_EQ(create("Koi.scn"), nullptr);
    EXPECT_EQ(vc->agents.agentsInScene.size(), before);
}

}  // namespace
}  // namespace vantiro::testing
