// A node whose actions are all simple timed ones runs them from the scene's
// own table, however many overlap; a node that also runs a composite action
// runs the same moves from its own list. Both must leave the node in exactly
// the same place (the same steps in the same order, so the same rounding),
// find and replace the same actions by key, and see changes made by other
// nodes' blocks during an update at the same moment.
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantiro {
namespace {

// Keeps a twin on its own list: a composite action that does nothing for longer than any script.
constexpr const char* kHoldKey = "hold";
ActionPtr hold() { return Action::sequence({Action::wait(100.0)}); }

// Something done to a node just before the update at `time`.
struct Step {
    double time;
    std::function<void(Node&)> change;  // may be empty: only the update
};

struct Script {
    const char* name;
    std::vector<Step> steps;
    std::vector<const char*> keys;  // looked up after every update
};

std::function<void(Node&)> run(ActionPtr action, std::string key = "") {
    return [action, key](Node& node) { node.runAction(action, key); };
}

void expectSamePose(const Node& table, const Node& list, double time) {
    EXPECT_EQ(table.position(), list.position()) << "at " << time;
    EXPECT_EQ(table.eulerAngles(), list.eulerAngles()) << "at " << time;
    EXPECT_EQ(table.scale(), list.scale()) << "at " << time;
    EXPECT_EQ(table.opacity(), list.opacity()) << "at " << time;
}

TEST(OverlappingRuns, RunFromTheSceneTheyMoveExactlyAsFromTheNodesList) {
    const auto east = Action::moveBy(Vector3(1, 0, 0), 1.0);
    const auto up = Action::moveBy(Vector3(0, 2, 0), 1.0);
    const auto north = Action::moveBy(Vector3(0, 0, 4), 1.0);
    const auto longWay = Action::moveBy(Vector3(-3, 0.5f, 0.25f), 2.0);
    const auto spin = Action::rotateBy(0.5f, 1.0f, 0.0f, 1.0);
    const auto grow = Action::scaleTo(2.0f, 0.75);
    const auto fade = Action::fadeOpacityTo(0.25f, 0.5);
    const auto slideHome = Action::moveTo(Vector3(0.5f, 0.5f, 0.5f), 1.0);
    const Script scripts[] = {
        {"two drifts overlapping by half", {{0.0, run(east)}, {0.25, {}}, {0.5, run(up)}, {0.75, {}}, {1.0, {}}, {1.25, {}}, {1.5, {}}, {2.0, {}}}, {""}},
        {"three at once: the next starts in the update the oldest ends",
         {{0.0, run(east)}, {0.5, run(up)}, {1.0, run(north)}, {1.25, {}}, {1.5, {}}, {2.0, {}}, {2.5, {}}},
         {""}},
        {"a keyed run replaced from the middle goes last",
         {{0.0, run(east)}, {0.25, run(up, "walk")}, {0.5, run(north)}, {0.75, run(longWay, "walk")}, {1.0, {}}, {1.5, {}}, {3.0, {}}},
         {"walk", ""}},
        {"the oldest run replaced by key",
         {{0.0, run(east, "walk")}, {0.25, run(up)}, {0.5, run(north, "walk")}, {1.0, {}}, {1.5, {}}, {2.0, {}}},
         {"walk", ""}},
        {"the only keyed run renewed while unkeyed ones go on",
         {{0.0, run(east)}, {0.0, run(up, "walk")}, {0.5, run(north, "walk")}, {0.75, run(longWay, "walk")}, {1.0, {}}, {3.0, {}}},
         {"walk", ""}},
        {"one of three removed by key",
         {{0.0, run(east)}, {0.25, run(spin, "spin")}, {0.5, run(up)},
          {0.75, [](Node& node) { node.removeActionForKey("spin"); }}, {1.0, {}}, {2.0, {}}},
         {"spin", ""}},
        {"the unkeyed ones removed, a keyed one stays",
         {{0.0, run(east)}, {0.25, run(north, "walk")}, {0.5, run(up)},
          {0.75, [](Node& node) { node.removeActionForKey(""); }}, {1.0, {}}, {2.0, {}}},
         {"walk", ""}},
        {"all removed, then a new one", {{0.0, run(east)}, {0.25, run(up)}, {0.5, [](Node& node) { node.removeAllActions(); }}, {0.75, run(north)}, {2.0, {}}}, {""}},
        {"absolute and relative runs of every kind overlapping",
         {{0.0, run(east)}, {0.0, run(grow, "grow")}, {0.25, run(slideHome)}, {0.25, run(fade, "fade")}, {0.5, run(spin)}, {0.75, run(up)}, {1.0, {}}, {1.5, {}}, {2.0, {}}},
         {"grow", "fade", ""}},
        {"out of the scene and back between updates",
         {{0.0, run(east)}, {0.5, run(up)},
          {0.75, [](Node& node) {
              const auto parent = node.parent();
              node.removeFromParentNode();
              parent->addChildNode(node.shared_from_this());
          }},
          {1.0, run(north)}, {1.5, {}}, {2.5, {}}},
         {""}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        Scene scene;
        auto table = Node::make();
        auto list = Node::make();
        for (const auto& node : {table, list}) {
            node->setPosition(Vector3(0.5f, -1.0f, 2.0f));
            node->setOpacity(0.75f);
            scene.rootNode()->addChildNode(node);
        }
        list->runAction(hold(), kHoldKey);
        for (const Step& step : script.steps) {
            if (step.change) {
                step.change(*table);
                step.change(*list);
            }
            scene.update(step.time);
            expectSamePose(*table, *list, step.time);
            for (const char* key : script.keys) EXPECT_EQ(table->actionForKey(key), list->actionForKey(key)) << key << " at " << step.time;
        }
        EXPECT_FALSE(table->hasActions()) << "every script runs its moves to the end";
        list->removeActionForKey(kHoldKey);
        EXPECT_FALSE(list->hasActions());
    }
}

TEST(OverlappingRuns, OverlappingMovesAddUpToTheirWholeChanges) {
    Scene scene;
    auto node = Node::make();
    scene.rootNode()->addChildNode(node);
    node->runAction(Action::moveBy(Vector3(1, 0, 0), 1.0));
    scene.update(0.0);
    node->runAction(Action::moveBy(Vector3(0, 2, 0), 1.0));
    scene.update(0.5);
    EXPECT_EQ(node->position(), Vector3(0.5f, 0.0f, 0.0f)) << "the second move starts at this update";
    node->runAction(Action::moveBy(Vector3(0, 0, 4), 1.0));
    scene.update(1.0);
    EXPECT_EQ(node->position(), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(node->hasActions());
    scene.update(1.5);
    EXPECT_EQ(node->position(), Vector3(1.0f, 2.0f, 2.0f));
    scene.update(2.0);
    EXPECT_EQ(node->position(), Vector3(1.0f, 2.0f, 4.0f));
    EXPECT_FALSE(node->hasActions());
}

// Another node's block changes a node's overlapping runs in the middle of an
// update: before the node's turn (the change counts in this update) or after
// it (this update's steps are already done).
TEST(OverlappingRuns, ChangesByAnotherNodesBlockDuringAnUpdateLandAsOnTheNodesList) {
    struct Case {
        const char* name;
        bool moverFirst;
        std::function<void(Node&)> change;
    };
    const auto extra = Action::moveBy(Vector3(0, 0, 8), 1.0);
    const Case cases[] = {
        {"a run added, mover already stepped", true, run(extra)},
        {"a run added, mover not yet stepped", false, run(extra)},
        {"a keyed run replaced, mover already stepped", true, run(extra, "walk")},
        {"a keyed run replaced, mover not yet stepped", false, run(extra, "walk")},
        {"a keyed run removed, mover already stepped", true, [](Node& node) { node.removeActionForKey("walk"); }},
        {"a keyed run removed, mover not yet stepped", false, [](Node& node) { node.removeActionForKey("walk"); }},
        {"all removed, mover already stepped", true, [](Node& node) { node.removeAllActions(); }},
        {"all removed, mover not yet stepped", false, [](Node& node) { node.removeAllActions(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One scene per twin, so each has the same order of entries.
        Scene scenes[2];
        std::shared_ptr<Node> movers[2];
        Vector3 seenByBlock[2];
        for (int i = 0; i < 2; ++i) {
            auto mover = Node::make();
            auto watcher = Node::make();
            scenes[i].rootNode()->addChildNode(mover);
            scenes[i].rootNode()->addChildNode(watcher);
            const auto block = Action::runBlock([&, i, watched = mover.get()](Node&) {
                seenByBlock[i] = watched->position();
                c.change(*watched);
            });
            const auto watch = Action::sequence({Action::wait(0.75), block});
            const auto startMover = [&] {
                if (i == 1) mover->runAction(hold(), kHoldKey);
                mover->runAction(Action::moveBy(Vector3(1, 0, 0), 1.0));
            };
            if (c.moverFirst) startMover();
            watcher->runAction(watch);
            if (!c.moverFirst) startMover();
            movers[i] = mover;
        }
        const auto walk = Action::moveBy(Vector3(0, 2, 0), 1.0);
        for (const double time : {0.0, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0}) {
            if (time == 0.5) {
                for (const auto& mover : movers) mover->runAction(walk, "walk");
            }
            for (auto& scene : scenes) scene.update(time);
            EXPECT_EQ(movers[0]->position(), movers[1]->position()) << "at " << time;
            EXPECT_EQ(movers[0]->actionForKey("walk"), movers[1]->actionForKey("walk")) << "at " << time;
        }
        EXPECT_EQ(seenByBlock[0], seenByBlock[1]);
        EXPECT_FALSE(movers[0]->hasActions());
    }
}

// Many nodes taking and dropping overlapping runs over many updates share
// the scene's table of later runs; a slot handed to two nodes at once, or
// lost, would move one node by another's run or stop one short.
TEST(OverlappingRuns, ManyNodesReusingTheTableEachGetTheirOwnMoves) {
    constexpr int kNodes = 40;
    Scene table;
    Scene list;
    std::vector<std::shared_ptr<Node>> inTable;
    std::vector<std::shared_ptr<Node>> inList;
    for (int i = 0; i < kNodes; ++i) {
        inTable.push_back(Node::make());
        inList.push_back(Node::make());
        table.rootNode()->addChildNode(inTable.back());
        list.rootNode()->addChildNode(inList.back());
        inList.back()->runAction(hold(), kHoldKey);
    }
    std::vector<Vector3> expected(kNodes, Vector3(0.0f));
    for (int update = 0; update <= 60; ++update) {
        const double time = update * 0.125;
        for (int i = 0; i < kNodes && update <= 48; ++i) {
            // Node i starts a move every (i % 4 + 1) updates, each lasting
            // (i % 3 + 1) quarters of a second: up to six at once.
            if (update % (i % 4 + 1) != 0) continue;
            const Vector3 delta(static_cast<float>(i + 1), static_cast<float>(update % 5), 1.0f);
            const double seconds = 0.25 * (i % 3 + 1);
            const auto move = Action::moveBy(delta, seconds);
            inTable[i]->runAction(move);
            inList[i]->runAction(move);
            expected[static_cast<std::size_t>(i)] += delta;
        }
        table.update(time);
        list.update(time);
    }
    for (int i = 0; i < kNodes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inTable[i]->position(), inList[i]->position());
        const Vector3 sum = expected[static_cast<std::size_t>(i)];
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(inTable[i]->position()[axis], sum[axis], 1e-3f);
        EXPECT_FALSE(inTable[i]->hasActions());
    }
}

}  // namespace
}  // namespace vantiro
