// Simple timed actions run as plain records on the node; inside composite
// actions they run through runners. Both paths must give the same motion, and
// interned keys must replace and find exactly what string keys did.
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantiro {
namespace {

// A snapshot of the values that the actions here change, so two nodes can be compared component by
// component with a tolerance.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    float opacity;
};

Pose poseOf(const Node& node) { return {node.position(), node.eulerAngles(), node.scale(), node.opacity()}; }

TEST(ActionRecord, SimpleActionsMoveTheSameOnTheirOwnAndInsideAGroup) {
    // The durations run from 0 to 1.2 s, so the sample times below catch actions before, during
    // and after their run.
    const std::pair<const char*, ActionPtr> cases[] = {
        {"moveBy", Action::moveBy(Vector3(2, -1, 4), 1.0)},
        {"moveTo", Action::moveTo(Vector3(-3, 5, 1), 0.8)},
        {"rotateBy", Action::rotateBy(0.5f, 1.5f, -1.0f, 1.2)},
        {"scaleTo", Action::scaleTo(3.0f, 0.5)},
        {"fadeOpacityTo", Action::fadeOpacityTo(0.2f, 1.0)},
        {"instant moveTo", Action::moveTo(Vector3(7, 7, 7), 0.0)},
    };
    for (const auto& [name, action] : cases) {
        SCOPED_TRACE(name);
        Scene scene;
        auto alone = Node::make();
        auto grouped = Node::make();
        // Both nodes start from the same pose, away from the origin and from full scale and
        // opacity, so an action that ignored its starting values would show.
        for (const auto& node : {alone, grouped}) {
            node->setPosition(Vector3(1, 2, 3));
            node->setScale(Vector3(0.5f));
            node->setOpacity(0.9f);
            scene.rootNode()->addChildNode(node);
        }
        // The same action object runs on both nodes at once, so progress has to be kept per run
        // and not in the action.
        alone->runAction(action, "k");
        // A group of one changes nothing about the motion but sends it through the runners.
        grouped->runAction(Action::group({action}), "k");
        // The first update sets the start time; by the last, even the longest action of 1.2 s is
        // over.
        for (const double now : {0.0, 0.25, 0.6, 0.9, 2.0}) {
            scene.update(now);
            const Pose a = poseOf(*alone);
            const Pose g = poseOf(*grouped);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(a.position[axis], g.position[axis], 1e-5f) << "at " << now;
                EXPECT_NEAR(a.euler[axis], g.euler[axis], 1e-5f) << "at " << now;
                EXPECT_NEAR(a.scale[axis], g.scale[axis], 1e-5f) << "at " << now;
            }
            EXPECT_NEAR(a.opacity, g.opacity, 1e-5f) << "at " << now;
            // Both paths must also end in the same update: scaleTo, at 0.5 s, is gone from both
            // nodes by 0.6.
            EXPECT_EQ(alone->hasActions(), grouped->hasActions()) << "at " << now;
        }
        EXPECT_FALSE(alone->hasActions());
    }
}

TEST(ActionRecord, AKeyReplacedTwiceWithinOneUpdateLeavesOnlyTheLastMove) {
    Scene scene;
    auto walker = Node::make();
    auto brain = Node::make();
    scene.rootNode()->addChildNode(brain);
    scene.rootNode()->addChildNode(walker);
    // The brain's action is run first, so in each update its block comes
    // before the walker's moves: at 0.75 it replaces the walk twice.
    const auto last = Action::moveBy(Vector3(0, 0, 2), 1.0);
    // The block captures by reference, so the walker and the last move must outlive the updates
    // below.
    brain->runAction(Action::sequence({Action::wait(0.75), Action::runBlock([&](Node&) {
                                           walker->runAction(Action::moveBy(Vector3(0, 3, 0), 1.0), "walk");
                                           walker->runAction(last, "walk");
                                       })}));
    walker->runAction(Action::moveBy(Vector3(10, 0, 0), 1.0), "walk");
    scene.update(0.0);
    // 10 units over 1 s, so half a second gives x = 5.
    scene.update(0.5);
    ASSERT_FLOAT_EQ(walker->position().x, 5.0f);

    scene.update(0.75);
    // The old walk would have reached 7.5 by now, but it was replaced before its step in this
    // update.
    EXPECT_FLOAT_EQ(walker->position().x, 5.0f) << "the replaced walk stops where it was";
    EXPECT_EQ(walker->actionForKey("walk"), last);
    // The last move began in the update at 0.75, so its full second ends exactly here with z = 2.
    scene.update(1.75);
    EXPECT_FLOAT_EQ(walker->position().x, 5.0f);
    EXPECT_FLOAT_EQ(walker->position().y, 0.0f) << "the move replaced in the same update never ran";
    EXPECT_FLOAT_EQ(walker->position().z, 2.0f);
    EXPECT_FALSE(walker->hasActions());
}

// Keys started one right after the other: the second is compared with the
// key interned last, and only the same letters may replace the first move.
TEST(ActionRecord, OnlyTheSameKeyReplacesAMoveStartedJustBefore) {
    struct Case {
        const char* first;
        const char* second;
        bool replaces;
    };
    const Case cases[] = {
        {"move", "move", true},     {"move", "mova", false}, {"move", "nove", false},
        {"move", "movement", false}, {"move", "mov", false},  {"a long key for moving", "a long key for movinG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        Scene scene;
        auto node = Node::make();
        scene.rootNode()->addChildNode(node);
        node->runAction(Action::moveBy(Vector3(1, 0, 0), 1.0), c.first);
        const auto second = Action::moveBy(Vector3(0, 1, 0), 1.0);
        node->runAction(second, c.second);
        EXPECT_EQ(node->actionForKey(c.first) == second, c.replaces);
        scene.update(0.0);
        scene.update(1.0);
        EXPECT_FLOAT_EQ(node->position().x, c.replaces ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(node->position().y, 1.0f);
    }
}

TEST(ActionRecord, UnknownKeysMatchNothingAndTheEmptyKeyMatchesUnkeyedActions) {
    Scene scene;
    auto node = Node::make();
    scene.rootNode()->addChildNode(node);
    const auto unkeyed = Action::moveBy(Vector3(1, 0, 0), 1.0);
    node->runAction(unkeyed);
    node->runAction(Action::moveBy(Vector3(0, 1, 0), 1.0), "hover");

    EXPECT_EQ(node->actionForKey("a key no action ever ran under"), nullptr);
    // Removing an unknown key must leave both running actions alone, as the next two checks show.
    node->removeActionForKey("another key no action ever ran under");
    // An action run without a key is found under the empty string.
    EXPECT_EQ(node->actionForKey(""), unkeyed);
    EXPECT_NE(node->actionForKey("hover"), nullptr);

    node->removeActionForKey("");
    EXPECT_EQ(node->actionForKey(""), nullptr);
    EXPECT_NE(node->actionForKey("hover"), nullptr);
    scene.update(0.0);
    scene.update(1.0);
    // The unkeyed move was removed before the first update, so it adds nothing to x, while the
    // keyed one completes.
    EXPECT_FLOAT_EQ(node->position().x, 0.0f);
    EXPECT_FLOAT_EQ(node->position().y, 1.0f);
}

TEST(ActionRecord, AMovingNodeReparentedBetweenUpdatesKeepsMovingInItsNewParentsSpace) {
    Scene scene;
    auto node = Node::make();
    auto parent = Node::make();
    parent->setPosition(Vector3(10, 0, 0));
    parent->setEulerAngles(Vector3(0, glm::half_pi<float>(), 0));  // local +x points along world -z
    scene.rootNode()->addChildNode(node);
    scene.rootNode()->addChildNode(parent);
    node->runAction(Action::moveBy(Vector3(4, 0, 0), 1.0));
    scene.update(0.0);
    // Half of the 4 units are done, so the node stands at local x = 2 when it changes parent.
    scene.update(0.5);
    ASSERT_NEAR(node->worldTransform()[3].x, 2.0f, 1e-5f);  // read, so the cached world matrix is current

    // The local position is kept, not the world one. Local (2, 0, 0) under a parent at (10, 0, 0)
    // whose +x points along world -z gives world (10, 0, -2).
    parent->addChildNode(node);
    EXPECT_NEAR(node->worldPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(node->worldPosition().z, -2.0f, 1e-4f);
    scene.update(1.0);
    // Must reflect both the new parent and the rest of the move: local x = 4 becomes world z = -4.
    // A matrix cached before the change of parent would fail here.
    const Vector3 world(node->worldTransform()[3]);
    EXPECT_NEAR(node->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.z, -4.0f, 1e-4f);
}


// A node's only move runs from the scene's own list; what happens to the
// node in between (another action, leaving for another scene, a key taken
// away) must leave it exactly where a node running it from its own list
// would be.
TEST(ActionRecord, ANodesOnlyMoveFollowsItThroughOtherActionsAndScenes) {
    Scene first;
    auto second = std::make_unique<Scene>();
    auto node = Node::make();
    first.rootNode()->addChildNode(node);
    node->runAction(Action::moveBy(Vector3(4, 0, 0), 1.0), "walk");
    EXPECT_TRUE(node->hasActions());
    ASSERT_NE(node->actionForKey("walk"), nullptr);
    first.update(0.0);
    first.update(0.25);
    ASSERT_FLOAT_EQ(node->position().x, 1.0f);

    node->runAction(Action::moveBy(Vector3(0, 8, 0), 1.0));  // a second action: both go on
    first.update(0.5);
    EXPECT_FLOAT_EQ(node->position().x, 2.0f);
    EXPECT_FLOAT_EQ(node->position().y, 0.0f) << "the second action starts at this update";

    second->rootNode()->addChildNode(node);  // leaves the first scene mid-move
    first.update(0.75);
    EXPECT_FLOAT_EQ(node->position().x, 2.0f) << "the scene it left no longer runs it";
    second->update(0.75);
    EXPECT_FLOAT_EQ(node->position().x, 3.0f);
    EXPECT_FLOAT_EQ(node->position().y, 2.0f);

    node->removeActionForKey("walk");
    second->update(1.0);
    EXPECT_FLOAT_EQ(node->position().x, 3.0f);
    EXPECT_FLOAT_EQ(node->position().y, 4.0f);
    EXPECT_EQ(node->actionForKey("walk"), nullptr);

    // The scene goes while the node still moves; the node's move waits in it
    // and runs again in the next scene, even one made where the old one was.
    node->runAction(Action::moveBy(Vector3(0, 0, 2), 1.0), "walk");
    second.reset();
    EXPECT_TRUE(node->hasActions());
    second = std::make_unique<Scene>();
    second->rootNode()->addChildNode(node);
    second->update(2.0);
    second->update(2.5);
    EXPECT_FLOAT_EQ(node->position().z, 1.0f);
    second->update(3.0);
    second->update(3.5);
    EXPECT_FLOAT_EQ(node->position().y, 8.0f);
    EXPECT_FLOAT_EQ(node->position().z, 2.0f);
    EXPECT_FALSE(node->hasActions());
}

// Renewing a keyed action (a brain cycle's next move) must behave as removing
// it and running the new one: the new one runs after the node's other
// actions, whether the old entry was the node's last or not, and nothing of
// the old run (its progress, a composite's state) carries over.
TEST(ActionRecord, ARenewedKeyedActionRunsAfterTheOthersAndKeepsNothingOfTheOld) {
    struct Case {
        const char* name;
        // Decides whether the old keyed action stands before or after the unkeyed one, and so
        // whether it is the node's last entry when renewed.
        bool keyedRunFirst;
        bool oldComposite;
        bool newComposite;
    };
    const Case cases[] = {
        {"simple renewed by simple, keyed last", false, false, false},
        {"composite renewed by simple, keyed last", false, true, false},
        {"simple renewed by composite, keyed last", false, false, true},
        {"simple renewed by composite, keyed first", true, false, true},
        {"composite renewed by composite, keyed first", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto node = Node::make();
        scene.rootNode()->addChildNode(node);
        std::vector<std::string> finished;
        // Makes an action that records a name when reached, so the list shows the order in which
        // composites end. The name is kept as a pointer, which is fine for string literals.
        const auto note = [&](const char* what) { return Action::runBlock([&finished, what](Node&) { finished.emplace_back(what); }); };
        const auto oldMove = Action::moveBy(Vector3(10, 0, 0), 1.0);
        // The trailing note would put "old" in the list if any state of the old sequence carried
        // over.
        const auto oldAction = c.oldComposite ? Action::sequence({oldMove, note("old")}) : oldMove;
        const auto newMove = Action::moveBy(Vector3(0, 2, 0), 0.5);
        const auto newAction = c.newComposite ? Action::sequence({newMove, note("new")}) : newMove;
        // Ends at 1.5, the same update in which the new action ends, so the list reveals which of
        // the two ran first.
        const auto other = Action::sequence({Action::wait(1.5), note("other")});
        if (c.keyedRunFirst) node->runAction(oldAction, "walk");
        node->runAction(other);
        if (!c.keyedRunFirst) node->runAction(oldAction, "walk");

        scene.update(0.0);
        scene.update(0.5);
        ASSERT_FLOAT_EQ(node->position().x, 5.0f);
        // The old move is half done here. The new one must start from zero progress, and x must
        // stay at 5.
        node->runAction(newAction, "walk");
        EXPECT_EQ(node->actionForKey("walk"), newAction);
        scene.update(1.0);  // the new action starts
        scene.update(1.5);  // both end in this update
        // Started at 1.0 and 0.5 s long, the new move is complete. Inherited progress or an
        // earlier start time would have ended it sooner.
        EXPECT_FLOAT_EQ(node->position().x, 5.0f);
        EXPECT_FLOAT_EQ(node->position().y, 2.0f);
        // The unkeyed action comes first even where the keyed one was started before it, because
        // renewing puts the new action at the end. A simple move leaves no note, so then only
        // "other" is listed.
        const std::vector<std::string> expected =
            c.newComposite ? std::vector<std::string>{"other", "new"} : std::vector<std::string>{"other"};
        EXPECT_EQ(finished, expected);
        EXPECT_FALSE(node->hasActions());
    }
}

}  // namespace
}  // namespace vantiro
