/*
 * Drives node actions by calling scene.update with hand-picked absolute times, then checks the
 * position, angle, opacity or action list that results. The fixture gives each test a fresh scene
 * with one node already under the root. No clock runs in the background: time advances when a test
 * passes a later value to update, and an action counts from the first update that sees it. That is
 * why most tests call update once to start an action and again to move it along. The sound tests
 * plug in FakeAudioOutput, whose duration field sets how long a clip is said to last.
 */
#include "FakeAudioOutput.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantiro {
namespace {

class ActionTest : public ::testing::Test {
protected:
    // The node joins the scene here because actions advance just on nodes below the root;
    // NodesOutsideTheSceneDoNotRun covers the other case.
    ActionTest() { scene.rootNode()->addChildNode(node); }

    Scene scene;
    std::shared_ptr<Node> node = Node::make();
};

TEST_F(ActionTest, StartsAtTheFirstUpdateAfterItWasRun) {
    scene.update(100.0);
    node->runAction(Action::moveBy(Vector3(2, 0, 0), 2.0));
    scene.update(105.0);  // starts here, at 105, not at 100
    EXPECT_FLOAT_EQ(node->position().x, 0.0f);
    // One unit after the start at 105 is half of the 2.0 duration, so half of the 2 units have
    // been applied.
    scene.update(106.0);
    EXPECT_FLOAT_EQ(node->position().x, 1.0f);
    // Five units after the start is well past the duration. Progress must stop at the end, giving
    // 2 and not 5, and the finished action must drop off the node.
    scene.update(110.0);
    EXPECT_FLOAT_EQ(node->position().x, 2.0f);
    EXPECT_FALSE(node->hasActions());
    scene.update(111.0);
    EXPECT_FLOAT_EQ(node->position().x, 2.0f);
}

TEST_F(ActionTest, OverlappingMoveByActionsAddUp) {
    node->runAction(Action::moveBy(Vector3(1, 0, 0), 1.0));
    node->runAction(Action::moveBy(Vector3(0, 0, 4), 2.0));
    // Both actions start at 0. At 0.5 the first is half done (x = 0.5) and the second a quarter
    // done (z = 4 * 0.25 = 1).
    scene.update(0.0);
    scene.update(0.5);
    EXPECT_FLOAT_EQ(node->position().x, 0.5f);
    EXPECT_FLOAT_EQ(node->position().z, 1.0f);
    // Someone else moves the node meanwhile: the actions only add their own increments.
    node->setPosition(node->position() + Vector3(0, 10, 0));
    // Both actions end within this step and add what they still owe, 0.5 in x and 3 in z. The y of
    // 10 set from outside survives because neither action writes an absolute position.
    scene.update(3.0);
    EXPECT_FLOAT_EQ(node->position().x, 1.0f);
    EXPECT_FLOAT_EQ(node->position().y, 10.0f);
    EXPECT_FLOAT_EQ(node->position().z, 4.0f);
}

TEST_F(ActionTest, SameKeyReplacesAndKeysAreIndependent) {
    // Moves 1 unit per unit of time, so a run that was left alive by mistake would show up clearly
    // in x.
    const auto slow = Action::moveBy(Vector3(10, 0, 0), 10.0);
    const auto up = Action::moveBy(Vector3(0, 1, 0), 1.0);
    node->runAction(slow, "walk");
    node->runAction(up, "hover");
    scene.update(0.0);
    scene.update(1.0);  // walk has moved 1
    const auto back = Action::moveTo(Vector3(0, 0, 0), 1.0);
    node->runAction(back, "walk");
    EXPECT_EQ(node->actionForKey("walk"), back);
    // Repeating time 1.0 gives the replacement its starting point, with x at 1. It then needs
    // until 2.0 to bring x back to 0; a surviving slow walk would have added about 1 more in that
    // span.
    scene.update(1.0);
    scene.update(2.0);
    EXPECT_NEAR(node->position().x, 0.0f, 1e-5f);  // the slow walk no longer pushes
    EXPECT_EQ(node->actionForKey("walk"), nullptr);

    // The hover action ended at 1.0, so walk is the sole action left and removing it must empty
    // the node.
    node->runAction(slow, "walk");
    node->removeActionForKey("walk");
    EXPECT_FALSE(node->hasActions());
}

TEST_F(ActionTest, RepeatForeverKeepsRunningAndCatchesUp) {
    node->runAction(Action::repeatForever(Action::rotateBy(0, 1.0f, 0, 1.0)), "spin");
    scene.update(0.0);
    scene.update(0.5);
    EXPECT_NEAR(node->eulerAngles().y, 0.5f, 1e-5f);
    // From 0 to 3.25 makes three full rounds and a quarter of the fourth. The angle is expected to
    // add up without wrapping, although 3.25 is already beyond pi.
    scene.update(3.25);  // a long frame covers several rounds
    EXPECT_NEAR(node->eulerAngles().y, 3.25f, 1e-4f);
    EXPECT_TRUE(node->hasActions());
    EXPECT_TRUE(std::isinf(node->actionForKey("spin")->duration()));
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeAndGroupWaitsForTheLongest) {
    int blocks = 0;
    // The steps lie on one timeline: the first move takes 0 to 1, the block fires at 1, the group
    // takes 1 to 3 because its wait outlasts its move, and the last move takes 3 to 4. Time left
    // over when a step ends must flow into the next one within the same update.
    node->runAction(Action::sequence({
        Action::moveBy(Vector3(1, 0, 0), 1.0),
        Action::runBlock([&](Node&) { ++blocks; }),
        Action::group({Action::moveBy(Vector3(0, 1, 0), 1.0), Action::wait(2.0)}),
        Action::moveBy(Vector3(0, 0, 1), 1.0),
    }));
    scene.update(0.0);
    scene.update(1.5);  // first move done at 1.0; the block fires; the group runs 0.5
    EXPECT_FLOAT_EQ(node->position().x, 1.0f);
    EXPECT_EQ(blocks, 1);
    EXPECT_FLOAT_EQ(node->position().y, 0.5f);
    // The y move ended at 2.0 and must hold at 1 while the group waits. The block must not fire
    // again, so the count stays at 1.
    scene.update(3.5);  // the group ends at 3.0; the last move runs 0.5
    EXPECT_FLOAT_EQ(node->position().y, 1.0f);
    EXPECT_FLOAT_EQ(node->position().z, 0.5f);
    EXPECT_EQ(blocks, 1);
    scene.update(10.0);
    EXPECT_FALSE(node->hasActions());
}

TEST_F(ActionTest, RepeatRunsTheGivenNumberOfRounds) {
    const auto action = Action::repeat(Action::moveBy(Vector3(1, 0, 0), 0.5), 3);
    EXPECT_DOUBLE_EQ(action->duration(), 1.5);
    node->runAction(action);
    scene.update(0.0);
    // One long step has to run all three rounds and then stop. The time beyond 1.5 is dropped, so
    // x ends at 3.
    scene.update(100.0);
    EXPECT_FLOAT_EQ(node->position().x, 3.0f);
    EXPECT_FALSE(node->hasActions());
}

TEST_F(ActionTest, OneActionSharedByManyNodesRunsIndependently) {
    // Start time and start position must belong to each run and not to the shared action;
    // otherwise the second node would disturb the first.
    const auto action = Action::moveTo(Vector3(4, 0, 0), 2.0);
    auto other = Node::make();
    other->setPosition(Vector3(-4, 0, 0));
    scene.rootNode()->addChildNode(other);
    node->runAction(action);
    scene.update(0.0);
    other->runAction(action);
    scene.update(1.0);  // node halfway from 0; other just started from -4
    EXPECT_FLOAT_EQ(node->position().x, 2.0f);
    EXPECT_FLOAT_EQ(other->position().x, -4.0f);
    // The first node finishes its 2.0 duration here. The other started at 1.0 from -4, so it is
    // halfway to 4, which is 0.
    scene.update(2.0);
    EXPECT_FLOAT_EQ(node->position().x, 4.0f);
    EXPECT_FLOAT_EQ(other->position().x, 0.0f);
}

TEST_F(ActionTest, BlocksMayRemoveOrReparentNodesMidUpdate) {
    auto a = Node::make();
    auto b = Node::make();
    auto holder = Node::make();
    scene.rootNode()->addChildNode(a);
    scene.rootNode()->addChildNode(b);
    scene.rootNode()->addChildNode(holder);
    // a removes b and itself, then re-parents node; b's own action must not run after it left.
    a->runAction(Action::runBlock([&](Node& self) {
        b->removeFromParentNode();
        holder->addChildNode(node);
        // The block clears the list that holds its own running action and then adds to it, so the
        // update must cope with the action list changing under it.
        self.removeAllActions();
        self.runAction(Action::moveBy(Vector3(1, 0, 0), 0.0));
        self.removeFromParentNode();
    }));
    // Zero-length moves finish in the first update that reaches them, so an unchanged position
    // proves that the action never ran.
    b->runAction(Action::moveBy(Vector3(5, 0, 0), 0.0));
    node->runAction(Action::moveBy(Vector3(0, 1, 0), 0.0));
    // The expectations need a to be updated before b, which was added to the root after it.
    scene.update(0.0);
    EXPECT_FALSE(a->isInScene());
    EXPECT_FLOAT_EQ(a->position().x, 0.0f);  // added while leaving: waits for the scene
    EXPECT_FLOAT_EQ(b->position().x, 0.0f);
    EXPECT_TRUE(b->hasActions());
    EXPECT_EQ(node->parent(), holder);
    EXPECT_FLOAT_EQ(node->position().y, 1.0f);

    // Back in the scene, the waiting actions run.
    scene.rootNode()->addChildNode(b);
    scene.update(1.0);
    EXPECT_FLOAT_EQ(b->position().x, 5.0f);
}

TEST_F(ActionTest, RemoveFromParentNodeActionAndFade) {
    // The removal takes no time, so it happens in the very update that ends the fade, at 1.0. The
    // fixture's own pointer keeps the node alive afterwards for the last check.
    node->runAction(Action::sequence({Action::fadeOpacityTo(0.0f, 1.0), Action::removeFromParentNode()}));
    scene.update(0.0);
    scene.update(0.5);
    EXPECT_FLOAT_EQ(node->opacity(), 0.5f);
    EXPECT_TRUE(node->isInScene());
    scene.update(1.0);
    EXPECT_FALSE(node->isInScene());
}

TEST_F(ActionTest, PlayAudioWaitsForTheSoundOnlyWhenAsked) {
    auto output = std::make_shared<testing::FakeAudioOutput>();
    output->duration = 2.0;
    scene.setAudioOutput(output);
    node->setPosition(Vector3(0, 0, -3));
    const auto source = AudioSource::make("art.scnassets/ping.mp3");
    // The zero-length move acts as a marker for the end of the sound step: x jumps when the
    // waiting sequence gets past it, y when the other one does.
    node->runAction(Action::sequence({Action::playAudio(source, true), Action::moveBy(Vector3(1, 0, 0), 0.0)}), "waiting");
    node->runAction(Action::sequence({Action::playAudio(source, false), Action::moveBy(Vector3(0, 1, 0), 0.0)}), "not");
    scene.update(0.0);
    ASSERT_EQ(output->played.size(), 2u);
    EXPECT_EQ(output->playedAt.front(), Vector3(0, 0, -3));
    EXPECT_FLOAT_EQ(node->position().y, 1.0f);
    EXPECT_FLOAT_EQ(node->position().x, 0.0f);
    // Just short of the 2.0 length reported by the fake output, so the waiting sequence must still
    // be held.
    scene.update(1.9);
    EXPECT_FLOAT_EQ(node->position().x, 0.0f);
    scene.update(2.0);
    EXPECT_FLOAT_EQ(node->position().x, 1.0f);
}

TEST_F(ActionTest, PlayAudioWithoutOutputFinishesAtOnce) {
    // Although waiting is requested, there is no output to report a length, so the sound step
    // takes no time and the move follows in the same update.
    node->runAction(Action::sequence({Action::playAudio(AudioSource::make("x.mp3"), true), Action::moveBy(Vector3(1, 0, 0), 0.0)}));
    scene.update(0.0);
    EXPECT_FLOAT_EQ(node->position().x, 1.0f);
    EXPECT_FALSE(node->hasActions());
}

TEST_F(ActionTest, NodesOutsideTheSceneDoNotRun) {
    auto loose = Node::make();
    loose->runAction(Action::moveBy(Vector3(1, 0, 0), 0.0));
    scene.update(0.0);
    EXPECT_FLOAT_EQ(loose->position().x, 0.0f);
    scene.rootNode()->addChildNode(loose);
    // The action was kept while the node was loose and starts with this first update after
    // joining.
    scene.update(1.0);
    EXPECT_FLOAT_EQ(loose->position().x, 1.0f);
}

}  // namespace
}  // namespace vantiro
