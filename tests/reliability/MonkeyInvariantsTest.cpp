// The monkey's checks catch the faults they are for: each is broken on
// purpose on a running controller and must say what broke.
#include "MonkeyInvariants.h"

#include "ControllerFixture.h"

#include "platform/scene/PhysicsBody.h"
#include "tools/PlantIdentification.h"

namespace vantiro::testing {
namespace {

class MonkeyInvariantsTest : public ControllerFixture {};

TEST_F(MonkeyInvariantsTest, AFreshControllerPassesEveryCheck) {
    startUp();
    EXPECT_EQ(checkMode(*vc), std::nullopt);
    EXPECT_EQ(checkLogLength(*vc), std::nullopt);
    EXPECT_EQ(checkListedNodesInScene(*vc), std::nullopt);
    // A controller at rest passes with plenty of room: 64 is twice the bound the monkey uses when
    // none is given.
    EXPECT_EQ(checkTimerCount(*platform, 64), std::nullopt);
    EXPECT_EQ(checkPhysicsBodies(*platform), std::nullopt);
}

TEST_F(MonkeyInvariantsTest, ANodeListedAfterLeavingTheSceneIsNamed) {
    startUp();
    auto stroke = Node::make();
    stroke->setName("tip");
    platform->scene().rootNode()->addChildNode(stroke);
    // The node is in the list and in the scene here, so the check passes once before the removal
    // leaves only the list entry behind.
    vc->art.strokesInScene.push_back(stroke);
    EXPECT_EQ(checkListedNodesInScene(*vc), std::nullopt);
    stroke->removeFromParentNode();
    const auto error = checkListedNodesInScene(*vc);
    ASSERT_TRUE(error);
    // The message has to give the list, the index and the node's name, so that a failing run
    // points at one entry.
    EXPECT_NE(error->find("art.strokesInScene[0] (\"tip\")"), std::string::npos) << *error;
}

TEST_F(MonkeyInvariantsTest, ADeadAgentAwaitingTheBrainCycleIsNoFault) {
    startUp();
    auto agent = std::make_shared<Agent>();
    agent->body = Node::make();  // never in the scene
    vc->agents.agentsInScene.push_back(agent);
    // With health at its starting value the detached body is a fault; bringing health to 0 is what
    // excuses it, not the list it is in.
    EXPECT_TRUE(checkListedNodesInScene(*vc));
    agent->health = 0.0;
    EXPECT_EQ(checkListedNodesInScene(*vc), std::nullopt);
}

TEST_F(MonkeyInvariantsTest, ALogPastFiftyOneLinesAndTooManyTimersAreCaught) {
    startUp();
    // Both sides of the limit are tried: 52 lines fail, and cutting the same log to 51 passes.
    vc->vantiroCrashLog.assign(52, "line\n");
    EXPECT_TRUE(checkLogLength(*vc));
    vc->vantiroCrashLog.resize(51);
    EXPECT_EQ(checkLogLength(*vc), std::nullopt);

    const std::size_t live = platform->runLoop().scheduledTimerCount();
    // The bound is exclusive: if one timer is live, a bound of 2 passes and a bound of 1 fails.
    EXPECT_EQ(checkTimerCount(*platform, live + 1), std::nullopt);
    const auto error = checkTimerCount(*platform, live);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("updateAgentsInScene"), std::string::npos) << *error;
}

TEST_F(MonkeyInvariantsTest, TheChromeComparisonNamesWhatChanged) {
    startUp();
    const ChromeSnapshot before = captureChrome(*vc);
    EXPECT_EQ(compareChrome(before, captureChrome(*vc)), std::nullopt);
    // Flipping the flag, rather than setting it, makes a change certain whatever state the start
    // left.
    vc->exitButton->setHidden(!vc->exitButton->isHidden());
    vc->currentApp = microapps::Ruler;
    const auto error = compareChrome(before, captureChrome(*vc));
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("exitButton"), std::string::npos) << *error;
    EXPECT_NE(error->find("to Ruler"), std::string::npos) << *error;
}

TEST_F(MonkeyInvariantsTest, AScanBurstEndingOnItsTimerBringsBackOnlyItsFourButtons) {
    startUp();
    PlantIdentification(*vc).launchMLTrainer();
    PlantIdentification(*vc).startTrainingScans();
    ASSERT_TRUE(scanBurstRunning(*vc));
    const ChromeSnapshot during = captureChrome(*vc);
    // Enough time for the burst's timer to take its last scan, which the next check confirms.
    runFor(8.0);
    EXPECT_FALSE(scanBurstRunning(*vc));
    const ChromeSnapshot after = captureChrome(*vc);
    const auto error = compareChrome(during, after);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("exitButton was shown"), std::string::npos) << *error;
    EXPECT_EQ(compareChrome(afterScanBurst(during), after), std::nullopt);
    // This button is not among the four a burst brings back, so the forecast must not hide its
    // change.
    vc->optionButton->setHidden(!vc->optionButton->isHidden());
    EXPECT_TRUE(compareChrome(afterScanBurst(during), captureChrome(*vc)));
}

TEST_F(MonkeyInvariantsTest, AModeNothingEntersIsAFault) {
    startUp();
    // Written straight into the field, because no entry operation leads to this mode.
    vc->currentApp = microapps::Coupon;
    EXPECT_TRUE(checkMode(*vc));
}

}  // namespace
}  // namespace vantiro::testing
