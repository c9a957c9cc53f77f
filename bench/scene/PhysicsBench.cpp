// Bodies joining and leaving the physics world in bulk, as when a level of
// many physical objects is loaded and cleared.
#include "platform/foundation/Random.h"
#include "platform/scene/PhysicsBody.h"
#include "platform/scene/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

namespace vantiro {
namespace {

// Per iteration: that many nodes with dynamic bodies join the scene, one
// update puts them into the simulation, and they leave again in a shuffled
// order. The bodies are a metre apart, so no contacts add to the cost.
void BM_CreateAndRemoveBodies(benchmark::State& state) {
    Scene scene;
    scene.physicsWorld().setGravity(Vector3(0.0f));
    const auto ball = Geometry::sphere(0.1f);
    const int count = static_cast<int>(state.range(0));
    Random random(9);
    std::vector<std::size_t> removalOrder(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < removalOrder.size(); ++i) removalOrder[i] = i;
    for (std::size_t i = removalOrder.size(); i > 1; --i) std::swap(removalOrder[i - 1], removalOrder[random.nextUInt32() % i]);
    std::vector<std::shared_ptr<Node>> nodes;
    double now = 0.0;
    for (auto _ : state) {
        nodes.clear();
        for (int i = 0; i < count; ++i) {
            auto node = Node::make(ball);
            node->setPhysicsBody(PhysicsBody::make(PhysicsBodyType::Dynamic));
            scene.rootNode()->addChildNode(node);
            node->setPosition(Vector3(static_cast<float>(i % 100), static_cast<float>(i / 100), -5.0f));
            nodes.push_back(std::move(node));
        }
        scene.update(now);
        now += 1.0 / 60.0;
        for (const std::size_t index : removalOrder) nodes[index]->removeFromParentNode();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndRemoveBodies)->Arg(10000)->Unit(benchmark::kMillisecond);

// Agent-style bodies: dynamic spheres without gravity on a floor area of one
// square metre per agent, each pushed by its own 1 s moveBy (renewed every
// second, untimed), so they collide with their neighbours now and then. One
// iteration is one frame's scene update: the actions, then the physics step
// that takes the moved nodes' bodies along and resolves contacts.
// Made as the agents are (not affected by gravity), the bodies are the
// physics world's swarm; affected by a gravity that happens to be zero,
// Bullet simulates them, which is the comparison.
void runAgentBodiesFrames(benchmark::State& state, bool affectedByGravity) {
    Scene scene;
    scene.physicsWorld().setGravity(Vector3(0.0f));
    const auto ball = Geometry::sphere(0.25f);
    const int count = static_cast<int>(state.range(0));
    const double side = std::sqrt(static_cast<double>(count));
    Random random(21);
    std::vector<std::shared_ptr<Node>> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto node = Node::make(ball);
        node->setPosition(Vector3(static_cast<float>(random.uniform(0.0, side)), 0.0f, static_cast<float>(random.uniform(0.0, side))));
        auto body = PhysicsBody::make(PhysicsBodyType::Dynamic);
        body->affectedByGravity = affectedByGravity;
        node->setPhysicsBody(std::move(body));
        scene.rootNode()->addChildNode(node);
        nodes.push_back(std::move(node));
    }
    const auto pushAll = [&] {
        for (const auto& node : nodes) {
            const Vector3 offset(static_cast<float>(random.uniform(-1.0, 1.0)), 0.0f, static_cast<float>(random.uniform(-1.0, 1.0)));
            node->runAction(Action::moveBy(offset, 1.0), "move");
        }
    };
    double now = 0.0;
    pushAll();
    scene.update(now);  // the bodies join the simulation
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 60 == 0) {
            state.PauseTiming();
            pushAll();
            state.ResumeTiming();
        }
        now += 1.0 / 60.0;
        scene.update(now);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AgentBodiesFrame(benchmark::State& state) { runAgentBodiesFrames(state, /*affectedByGravity=*/false); }
BENCHMARK(BM_AgentBodiesFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AgentBodiesFrameInBullet(benchmark::State& state) { runAgentBodiesFrames(state, /*affectedByGravity=*/true); }
BENCHMARK(BM_AgentBodiesFrameInBullet)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
