// Agents in the user's hands: spawning in Safari, removing the newest, the
// nametag switch, treats, and an agent grabbed, carried, turned, renamed on
// its sheet, cloned, deleted and put down.
#include "ControllerFixture.h"
#include "ScriptedGesture.h"

#include "agents/AgentFactory.h"
#include "agents/Grab.h"
#include "agents/Safari.h"


namespace vantiro::testing {
namespace {

// Each test starts from a started-up controller whose brain timer has been stopped, so agents are
// dropped from the list only when the test itself causes it. The newest agent is read from the
// back of agentsInScene, which must not be empty: tests that grab without spawning first rely on
// start-up having placed at least one agent.
class SafariAndGrabTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        startUp();
        markTutorialsComplete();
        vc->agents.mindloomTimer->invalidate();  // no brain cycle unless a test runs one
    }
    std::size_t agentCount() const { return vc->agents.agentsInScene.size(); }
    std::shared_ptr<Agent> newest() const { return vc->agents.agentsInScene.back(); }
    // The search covers direct children only and gives null once the LIVEAGENT child is gone,
    // which is how the removal tests see that the saucer has left while its record remains.
    NodePtr marker(const Agent& agent) const { return agent.body->childNodeWithName("LIVEAGENT", false); }
    // The agent is kept before the grab so that the caller holds the record even after the list
    // changes. A failed grab is reported with EXPECT, since ASSERT cannot be used in a function
    // that returns a value.
    std::shared_ptr<Agent> grabNewest() {
        const auto agent = newest();
        EXPECT_TRUE(Grab(*vc).grabAgent(marker(*agent)));
        drain();
        return agent;
    }
};

TEST_F(SafariAndGrabTest, SafariSpawnsTheNextAgentShownOnTheMainButton) {
    vc->debugView = true;
    const std::size_t before = agentCount();
    ASSERT_TRUE(vc->launch(microapps::Safari));
    EXPECT_EQ(vc->statusLabel->text(), std::to_string(before) + " Live Agents");
    EXPECT_EQ(vc->mainButton->currentBackgroundImage(), "Plus Button") << "every shipped model is a UFO";
    EXPECT_EQ(vc->rightMenuItemFour->currentBackgroundImage(), "Vantiro Delete");
    EXPECT_TRUE(vc->leftButton->isHidden());
    EXPECT_TRUE(vc->rightButton->isHidden());
    EXPECT_FALSE(vc->exitButton->isHidden());

    // Copied before the tap, so the check below compares against the model that was on offer then,
    // even if spawning moves the offer on.
    const std::string next = vc->agents.nextAgent;
    ASSERT_FALSE(next.empty());
    vc->mainButtonTapped();
    ASSERT_EQ(agentCount(), before + 1);
    // The agent stores its model without the extension while the offer includes it, so "UFO1" has
    // to match "UFO1.scn". A missing modelID becomes ".scn" and fails the comparison instead of
    // throwing.
    EXPECT_EQ(newest()->modelID.value_or("") + ".scn", next);
    EXPECT_FALSE(vc->rightMenuItemFour->isHidden());
    EXPECT_EQ(vc->statusLabel->text(), std::to_string(before + 1) + " Live Agents");

    // Start-up offers only UFO models, so the other images are checked through a table made here.
    // A humanoid and a model missing from the table both give "Rate Button".
    const std::map<std::string, Brains> brains = {
        {"Koi.scn", Brains::Fish}, {"Soldier.scn", Brains::Humanoid}, {"Moth.scn", Brains::Butterfly}};
    EXPECT_EQ(spawnImageFor(brains, "Koi.scn"), "Vantiro Spawn Fish");
    EXPECT_EQ(spawnImageFor(brains, "Soldier.scn"), "Rate Button");
    EXPECT_EQ(spawnImageFor(brains, "Moth.scn"), "Vantiro Spawn Butterfly");
    EXPECT_EQ(spawnImageFor(brains, "no such model.scn"), "Rate Button");
}

TEST_F(SafariAndGrabTest, RemovingTheLastAgentTakesItsBodyAwayAndLeavesTheListToTheCycle) {
    // With the list emptied first, the agent spawned below is the only one, so removing it leaves
    // none alive. The delete button must then hide although the list still holds one record: its
    // visibility cannot depend on the list's size alone.
    vc->agents.agentsInScene.clear();
    ASSERT_TRUE(vc->launch(microapps::Safari));
    vc->mainButtonTapped();
    const auto only = newest();
    vc->rightMenuItemFourTapped();
    EXPECT_EQ(only->health, 0.0);
    EXPECT_EQ(marker(*only), nullptr) << "the saucer itself leaves at once";
    EXPECT_EQ(agentCount(), 1u) << "the record stays until the next cycle";
    EXPECT_TRUE(vc->rightMenuItemFour->isHidden());
    EXPECT_EQ(vc->uiSoundPlayer, std::optional<std::string>("UISound - Undo"));
}

TEST_F(SafariAndGrabTest, NametagsSwitchTogetherAndTheSwitchIsRemembered) {
    ASSERT_TRUE(vc->launch(microapps::Safari));
    vc->mainButtonTapped();
    ScriptedGesture swipe;
    vc->swipeLeft(swipe);
    EXPECT_EQ(vc->statusLabel->text(), "Enabled Nametags");
    // The loop covers the agents from start-up as well as the one just spawned, and checks both
    // the flag on the record and the visibility of the tag node, which are separate states.
    for (const auto& agent : vc->agents.agentsInScene) {
        EXPECT_TRUE(agent->nametagEnabled);
        EXPECT_FALSE(agent->nametag->isHidden());
    }
    vc->mainButtonTapped();
    EXPECT_FALSE(newest()->nametag->isHidden()) << "a new agent follows the switch";
    vc->swipeRight(swipe);
    EXPECT_EQ(vc->statusLabel->text(), "Disabled Nametags");
    EXPECT_TRUE(newest()->nametag->isHidden());
    EXPECT_FALSE(vc->agents.nametagsEnabledGlobally);
}

TEST_F(SafariAndGrabTest, AHoldInSafariOffersATreatTheAgentsWalkTo) {
    ASSERT_TRUE(vc->launch(microapps::Safari));
    ScriptedGesture hold;
    // The handler is called directly with a gesture already in its began state, so no real hold
    // time has to pass.
    hold.force(GestureState::began);
    vc->longPress(hold);
    ASSERT_EQ(vc->agents.treatsInScene.size(), 1u);
    EXPECT_TRUE(vc->agents.treatsInScene.front()->isInScene());
    vc->exitButtonTapped();
    EXPECT_FALSE(vc->gestureSwitches().at("longPress")) << "the hold is Safari's alone";
}

// Follows one grab from pick-up to release. The body's category mask is 2 while it is held and
// must be back to 1 afterwards.
TEST_F(SafariAndGrabTest, AGrabbedAgentIsCarriedTurnedAndPutDown) {
    const auto agent = grabNewest();
    EXPECT_EQ(vc->currentApp, microapps::Grab);
    EXPECT_EQ(vc->agents.grabbedAgent, agent);
    EXPECT_EQ(agent->body->categoryBitMask(), 2u);
    EXPECT_EQ(vc->infoLabelButton->title(ControlState::normal), agent->name);
    EXPECT_EQ(vc->infoRightButton->currentBackgroundImage(), "UFO");
    EXPECT_EQ(vc->mainButton->currentBackgroundImage(), "UFO");
    EXPECT_TRUE(vc->statusLabel->isHidden());

    runFrames(2);
    const pointerContext plane = vc->planeContextAtCentre();
    // The expected spot is the plane hit at the screen's centre, or the point in front of the
    // camera when there is no hit, so the check holds in either case.
    const Vector3 expected = plane.hitPosition.value_or(vc->pointInFrontOfCamera());
    EXPECT_NEAR(glm::distance(agent->body->worldPosition(), expected), 0.0f, 1e-3f) << "carried where the device looks";

    // A starting angle other than zero shows that the drag adds to the current angle. The drag of
    // 90 counts as 90 degrees, or 1.5708 radians; with 0.5 that makes 2.0708, and the body's y
    // angle is its negative.
    vc->vr.currentAngleY = 0.5f;
    ScriptedGesture pan;
    pan.drag(90.0f);
    vc->pan(pan);
    EXPECT_NEAR(agent->body->eulerAngles().y, -(0.5f + 3.14159265f / 2.0f), 1e-3f);

    vc->infoLabelButtonTapped();
    EXPECT_EQ(vc->infoLabelButton->title(ControlState::normal), "UFO");
    vc->infoLabelButtonTapped();
    EXPECT_EQ(vc->infoLabelButton->title(ControlState::normal), agent->name) << "twice is back to the name";

    vc->exitButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    EXPECT_EQ(vc->agents.grabbedAgent, nullptr);
    EXPECT_EQ(agent->body->categoryBitMask(), 1u);
    // Only the last log entry is compared, so anything logged later during the exit would break
    // this check.
    EXPECT_EQ(vc->vantiroCrashLog.back(), "-> Vantiro Mindloom: UFO is not registered with a release animation");
}

TEST_F(SafariAndGrabTest, ACloneTakesTheNextIdentifierAndStandsBesideItsSource) {
    const auto source = grabNewest();
    // The flag and the node are set by hand, because the switch for all agents is not used here.
    // The clone has to copy both.
    source->nametagEnabled = false;
    source->nametag->setHidden(true);
    // Read before cloning: the count of identifiers issued so far is also the next number, so
    // after 3 issued the clone becomes AGENT3.
    const std::int64_t issued = vc->agents.agentIdentifiersIssued;
    const Vector3 at = source->body->position();
    vc->infoRightButtonTapped();
    const auto clone = newest();
    // Stops the test if no clone was appended, since newest() would then return the source and the
    // checks below would compare it with itself.
    ASSERT_NE(clone, source);
    EXPECT_EQ(readAgentID(*clone->body), "AGENT" + std::to_string(issued));
    EXPECT_EQ(vc->agents.agentIDRegistry.at(readAgentID(*clone->body)), clone);
    EXPECT_EQ(vc->agents.agentIDRegistry.at(readAgentID(*source->body)), source) << "the source keeps its own";
    EXPECT_NEAR(glm::distance(clone->body->position(), at + Vector3(0.3f, 0.3f, -0.3f)), 0.0f, 1e-4f);
    EXPECT_EQ(clone->body->categoryBitMask(), 1u);
    EXPECT_FALSE(clone->nametagEnabled);
    EXPECT_TRUE(clone->nametag->isHidden());
    // A node has a single parent, so one tag shared by both agents would be missing from one of
    // the bodies. Each must have its own.
    EXPECT_EQ(clone->nametag->parent(), clone->body);
    EXPECT_EQ(source->nametag->parent(), source->body) << "the source gets a tag of its own again";
    EXPECT_TRUE(source->nametag->isHidden());
    EXPECT_EQ(vc->tipsLabel->text(), "Cloned UFO");
    EXPECT_EQ(vc->uiSoundPlayer, std::optional<std::string>("UISound - Clone"));

    // A tap on the clone grabs the clone, not its source.
    vc->exitButtonTapped();
    EXPECT_TRUE(Grab(*vc).grabAgent(marker(*clone)));
    EXPECT_EQ(vc->agents.grabbedAgent, clone);
}

TEST_F(SafariAndGrabTest, DeletingTheGrabbedAgentLeavesGrabAndTheCycleDropsIt) {
    const auto agent = grabNewest();
    vc->infoLeftButtonTapped();
    EXPECT_EQ(vc->currentApp, microapps::Home);
    // Zero health is the mark by which the next brain cycle drops the record. That cycle does not
    // run here, so only the mark is checked.
    EXPECT_EQ(agent->health, 0.0);
    EXPECT_EQ(marker(*agent), nullptr);
    EXPECT_EQ(vc->agents.grabbedAgent, nullptr);
    // What is left of it (its tag, say) no longer picks it up.
    EXPECT_FALSE(Grab(*vc).grabAgent(agent->nametag));
    EXPECT_EQ(vc->currentApp, microapps::Home);
}

TEST_F(SafariAndGrabTest, TheCameraDoesNotGrab) {
    ASSERT_TRUE(vc->launch(microapps::Camera));
    // The same kind of marker is accepted by grabNewest() in other tests, so the refusal comes
    // from the Camera app being open.
    EXPECT_FALSE(Grab(*vc).grabAgent(marker(*newest())));
    EXPECT_EQ(vc->currentApp, microapps::Camera);
}

}  // namespace
}  // namespace vantiro::testing
