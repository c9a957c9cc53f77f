// Per-frame costs of the scene graph at 1k, 10k and 100k nodes: running
// actions, reading world transforms, hit testing, and building/tearing down
// subtrees. Positions come from a fixed-seed generator so runs compare.
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <random>

namespace vantiro {
namespace {

std::vector<std::shared_ptr<Node>> fillScene(Scene& scene, int count, std::uint32_t seed = 7, bool hitTestable = true) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    const auto box = Geometry::box(0.3f, 0.3f, 0.3f);
    std::vector<std::shared_ptr<Node>> nodes;
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto node = Node::make(box);
        if (!hitTestable) node->setHitTestable(false);
        node->setPosition(Vector3(coordinate(random), coordinate(random), coordinate(random)));
        scene.rootNode()->addChildNode(node);
        nodes.push_back(node);
    }
    return nodes;
}

// One frame of action updates: every node runs its own moveBy and a shared spin.
void BM_ActionUpdateFrame(benchmark::State& state) {
    Scene scene;
    const auto nodes = fillScene(scene, static_cast<int>(state.range(0)));
    const auto spin = Action::repeatForever(Action::rotateBy(0, 1.0f, 0, 2.0));
    for (const auto& node : nodes) {
        node->runAction(Action::repeatForever(Action::sequence({Action::moveBy(Vector3(1, 0, 0), 1.0), Action::moveBy(Vector3(-1, 0, 0), 1.0)})));
        node->runAction(spin, "spin");
    }
    double now = 0.0;
    for (auto _ : state) {
        scene.update(now);
        now += 1.0 / 60.0;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ActionUpdateFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reading every world transform after the nodes moved (what a renderer does each frame).
void BM_WorldTransformsAfterMove(benchmark::State& state) {
    Scene scene;
    const auto nodes = fillScene(scene, static_cast<int>(state.range(0)));
    float offset = 0.0f;
    for (auto _ : state) {
        offset += 0.001f;
        for (const auto& node : nodes) node->setPosition(node->position() + Vector3(offset, 0, 0));
        float sum = 0.0f;
        for (const auto& node : nodes) sum += node->worldTransform()[3].x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldTransformsAfterMove)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reading every world transform when nothing moved: the cached matrices.
void BM_WorldTransformsCached(benchmark::State& state) {
    Scene scene;
    const auto nodes = fillScene(scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& node : nodes) sum += node->worldTransform()[3].x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WorldTransformsCached)->Arg(100000)->Unit(benchmark::kMillisecond);

// One hit test through the screen centre, tree already built.
void BM_HitTest(benchmark::State& state) {
    Scene scene;
    fillScene(scene, static_cast<int>(state.range(0)));
    auto camera = Node::make();
    camera->setPosition(Vector3(0, 0, 60));
    scene.rootNode()->addChildNode(camera);
    scene.setPointOfView(camera);
    const Viewport viewport;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(0.0f, viewport.width);
    std::uniform_real_distribution<float> y(0.0f, viewport.height);
    scene.hitTest(Vector2(195, 422), viewport);  // builds the tree
    std::size_t hits = 0;
    for (auto _ : state) hits += scene.hitTest(Vector2(x(random), y(random)), viewport).size();
    state.counters["hitsPerQuery"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_HitTestFirstFoundOnly(benchmark::State& state) {
    Scene scene;
    fillScene(scene, static_cast<int>(state.range(0)));
    const Ray ray{Vector3(0, 0, 60), Vector3(0, 0, -1)};
    scene.hitTest(ray);
    for (auto _ : state) benchmark::DoNotOptimize(scene.hitTest(ray, {.firstFoundOnly = true}));
}
BENCHMARK(BM_HitTestFirstFoundOnly)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A filled scene whose tree a first query has built, with every node moved
// a centimetre along x, and back, at each call of moveEveryNode.
struct MovingScene {
    explicit MovingScene(int count) : nodes(fillScene(scene, count)) { scene.hitTest(ray); }
    void moveEveryNode() {
        step = -step + 0.01f;
        for (const auto& node : nodes) node->setPosition(node->position() + Vector3(step, 0, 0));
    }
    Scene scene;
    std::vector<std::shared_ptr<Node>> nodes;
    const Ray ray{Vector3(0, 0, 60), Vector3(0, 0, -1)};
    float step = 0.0f;
};

// A hit test right after every node moved: the cost of refitting the tree.
void BM_HitTestAfterAllMoved(benchmark::State& state) {
    MovingScene moving(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        moving.moveEveryNode();
        benchmark::DoNotOptimize(moving.scene.hitTest(moving.ray));
    }
}
BENCHMARK(BM_HitTestAfterAllMoved)->Arg(100000)->Unit(benchmark::kMillisecond);

// The refit alone after every node moved: the hit test right after the
// moves is timed by a clock on either side of it, with the world
// transforms already read (as a frame's renderer does), so what is left is
// the tree's own pass over its leaves and branches (the ray itself is a few
// microseconds of it).
void BM_RefitAfterAllMoved(benchmark::State& state) {
    MovingScene moving(static_cast<int>(state.range(0)));
    float sink = 0.0f;
    for (auto _ : state) {
        moving.moveEveryNode();
        for (const auto& node : moving.nodes) sink += node->worldTransform()[3].x;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(moving.scene.hitTest(moving.ray));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_RefitAfterAllMoved)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

// What the hit-test tree holds on the heap per node once built: the same
// scene built twice, once with its nodes hit-testable and once without
// (no leaf, so no tree), each counted from malloc's own totals.
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t heapOfScene(int count, bool hitTestable) {
    const std::size_t before = heapInUse();
    Scene scene;
    const auto nodes = fillScene(scene, count, 7, hitTestable);
    scene.hitTest(Ray{Vector3(0, 0, 60), Vector3(0, 0, -1)});
    return heapInUse() - before;
}

void BM_HitTestTreeHeap(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    double perNode = 0.0;
    for (auto _ : state) {
        const auto withTree = static_cast<double>(heapOfScene(count, true));
        const auto withoutTree = static_cast<double>(heapOfScene(count, false));
        perNode = (withTree - withoutTree) / count;
    }
    state.counters["treeBytesPerNode"] = perNode;
}
BENCHMARK(BM_HitTestTreeHeap)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One node joining a 100k-node scene, then one hit test: the tree takes
// the node in place. Taking it out again is not timed.
void BM_AddOneNodeThenHitTest(benchmark::State& state) {
    Scene scene;
    fillScene(scene, static_cast<int>(state.range(0)));
    const auto box = Geometry::box(0.3f, 0.3f, 0.3f);
    const Ray ray{Vector3(0, 0, 60), Vector3(0, 0, -1)};
    scene.hitTest(ray);
    float x = 0.0f;
    for (auto _ : state) {
        auto node = Node::make(box);
        x = x > 40.0f ? -40.0f : x + 0.37f;
        node->setPosition(Vector3(x, 0.0f, 0.0f));
        scene.rootNode()->addChildNode(node);
        benchmark::DoNotOptimize(scene.hitTest(ray));
        state.PauseTiming();
        node->removeFromParentNode();
        scene.hitTest(ray);
        node.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddOneNodeThenHitTest)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One node leaving a 100k-node scene, then one hit test. Putting it back is not timed.
void BM_RemoveOneNodeThenHitTest(benchmark::State& state) {
    Scene scene;
    const auto nodes = fillScene(scene, static_cast<int>(state.range(0)));
    const Ray ray{Vector3(0, 0, 60), Vector3(0, 0, -1)};
    scene.hitTest(ray);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& node = nodes[next];
        next = (next + 7919) % nodes.size();
        node->removeFromParentNode();
        benchmark::DoNotOptimize(scene.hitTest(ray));
        state.PauseTiming();
        scene.rootNode()->addChildNode(node);
        scene.hitTest(ray);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveOneNodeThenHitTest)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Creating 10k nodes in the scene, one hit test (tree rebuild), removing them again.
void BM_CreateAndRemoveNodes(benchmark::State& state) {
    Scene scene;
    fillScene(scene, 10000, 11);  // a populated scene around them
    const auto box = Geometry::box(0.3f, 0.3f, 0.3f);
    const Ray ray{Vector3(0, 0, 60), Vector3(0, 0, -1)};
    std::vector<std::shared_ptr<Node>> added;
    for (auto _ : state) {
        added.clear();
        for (int i = 0; i < state.range(0); ++i) {
            auto node = Node::make(box);
            node->setPosition(Vector3(static_cast<float>(i % 100), static_cast<float>(i / 100), -5.0f));
            scene.rootNode()->addChildNode(node);
            added.push_back(std::move(node));
        }
        benchmark::DoNotOptimize(scene.hitTest(ray));
        for (const auto& node : added) node->removeFromParentNode();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CreateAndRemoveNodes)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
