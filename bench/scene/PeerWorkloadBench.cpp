// The scene workload that bench/peers/threejs/workload.mjs runs on three.js,
// with the same seeds, sizes and checks; bench/compare.sh prints the ratios.
//
// N nodes share one 5 cm sphere and sit uniformly in a 20 m cube around the
// origin. A brain cycle gives every node a 1 s moveBy of a random horizontal
// offset under one key, replacing its previous move. A frame advances time by
// 1/60 s, runs the actions and reads every world transform. A ray goes from
// the origin towards one node's centre, right after a frame in which every
// node moved. A failed check ends the benchmark with an error.
#include "HeapCounter.h"

#include "platform/foundation/Random.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace vantiro {
namespace {

constexpr double kCubeHalf = 10.0;
constexpr float kSphereRadius = 0.05f;
constexpr double kMoveSeconds = 1.0;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::uint32_t kPositionSeed = 1;
constexpr std::uint32_t kMoveSeed = 2;
constexpr std::uint32_t kTargetSeed = 3;
constexpr int kCycleSets = 4;
// Updates from a brain cycle until every move has finished: the first update
// starts the moves, 60 more make up their second.
constexpr int kFramesPerMove = 61;

std::vector<Vector3> startPositions(int count) {
    Random random(kPositionSeed);
    std::vector<Vector3> positions(static_cast<std::size_t>(count));
    for (auto& p : positions) {
        for (int axis = 0; axis < 3; ++axis) p[axis] = static_cast<float>(random.uniform(-kCubeHalf, kCubeHalf));
    }
    return positions;
}

// kCycleSets sets of horizontal offsets, drawn in the same order as the peer's.
using OffsetSets = std::array<std::vector<Vector3>, kCycleSets>;

OffsetSets moveOffsets(int count) {
    Random random(kMoveSeed);
    OffsetSets sets;
    for (auto& set : sets) {
        set.resize(static_cast<std::size_t>(count));
        for (auto& offset : set) {
            const auto dx = static_cast<float>(random.uniform(-1.0, 1.0));
            const auto dz = static_cast<float>(random.uniform(-1.0, 1.0));
            offset = Vector3(dx, 0.0f, dz);
        }
    }
    return sets;
}

struct World {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<std::shared_ptr<Node>> nodes;
    double now = 0.0;
};

World construct(const std::vector<Vector3>& positions, const std::shared_ptr<Geometry>& sphere) {
    World world;
    world.nodes.reserve(positions.size());
    const auto& root = world.scene->rootNode();
    for (const auto& position : positions) {
        auto node = Node::make(sphere);
        node->setPosition(position);
        root->addChildNode(node);
        world.nodes.push_back(std::move(node));
    }
    return world;
}

void brainCycle(World& world, const std::vector<Vector3>& offsets) {
    for (std::size_t i = 0; i < world.nodes.size(); ++i) world.nodes[i]->runAction(Action::moveBy(offsets[i], kMoveSeconds), "move");
}

float frame(World& world) {
    world.now += kFrameSeconds;
    world.scene->update(world.now);
    float sum = 0.0f;
    for (const auto& node : world.nodes) sum += node->worldTransform()[3].x;
    return sum;
}

bool everyNodeWhereItsMoveSays(const World& world, const std::vector<Vector3>& starts, const std::vector<Vector3>& offsets) {
    for (std::size_t i = 0; i < world.nodes.size(); ++i) {
        const Vector3 expected = starts[i] + offsets[i];
        if (glm::length(world.nodes[i]->worldPosition() - expected) > 1e-4f) return false;
    }
    return true;
}

int sizeOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_Construct(benchmark::State& state) {
    const auto positions = startPositions(sizeOf(state));
    const auto sphere = Geometry::sphere(kSphereRadius);
    sphere->triangleMesh();  // built once, shared by every node; not part of a node's cost
    {
        const auto before = bench::heapCounts().liveBytes;
        World world = construct(positions, sphere);
        world.scene->hitTest(Ray{Vector3(0.0f), Vector3(0, 0, -1)});  // the hit-test tree is part of a node's cost
        state.counters["heapBytesPerNode"] =
            static_cast<double>(bench::heapCounts().liveBytes - before) / static_cast<double>(positions.size());
    }
    for (auto _ : state) {
        World world = construct(positions, sphere);
        state.PauseTiming();
        world = World();
        state.ResumeTiming();
    }
}

void BM_BrainCycle(benchmark::State& state) {
    const auto positions = startPositions(sizeOf(state));
    const auto offsets = moveOffsets(sizeOf(state));
    const auto sphere = Geometry::sphere(kSphereRadius);
    World world = construct(positions, sphere);
    brainCycle(world, offsets[kCycleSets - 1]);  // every node has a move to replace, as in a running scene
    std::size_t cycles = 0;
    const auto allocationsBefore = bench::heapCounts().allocations;
    for (auto _ : state) brainCycle(world, offsets[cycles++ % kCycleSets]);
    state.counters["allocationsPerMove"] = static_cast<double>(bench::heapCounts().allocations - allocationsBefore) /
                                           static_cast<double>(cycles * positions.size());
}

// The first cycle on a freshly built scene: no node has a move yet.
void BM_FirstBrainCycle(benchmark::State& state) {
    const auto positions = startPositions(sizeOf(state));
    const auto offsets = moveOffsets(sizeOf(state));
    const auto sphere = Geometry::sphere(kSphereRadius);
    for (auto _ : state) {
        state.PauseTiming();
        World world = construct(positions, sphere);
        state.ResumeTiming();
        brainCycle(world, offsets[0]);
        state.PauseTiming();
        world = World();
        state.ResumeTiming();
    }
}

// `staticCount` more nodes stand still beside the moving ones.
void runFrames(benchmark::State& state, int staticCount) {
    const auto positions = startPositions(sizeOf(state));
    const auto offsets = moveOffsets(sizeOf(state));
    const auto sphere = Geometry::sphere(kSphereRadius);
    World world = construct(positions, sphere);
    if (staticCount > 0) {
        Random random(kPositionSeed + 100);
        for (int i = 0; i < staticCount; ++i) {
            auto node = Node::make(sphere);
            node->setPosition(Vector3(static_cast<float>(random.uniform(-kCubeHalf, kCubeHalf)),
                                      static_cast<float>(random.uniform(-kCubeHalf, kCubeHalf)),
                                      static_cast<float>(random.uniform(-kCubeHalf, kCubeHalf))));
            world.scene->rootNode()->addChildNode(node);
        }
    }
    brainCycle(world, offsets[0]);
    float sink = 0.0f;
    for (int f = 0; f < kFramesPerMove; ++f) sink += frame(world);
    if (!everyNodeWhereItsMoveSays(world, positions, offsets[0])) {
        state.SkipWithError("a node is not where its move says");
        return;
    }
    // Timed frames all have every node moving: a new cycle (untimed) starts
    // once the moves are done.
    int frameInMove = 0;
    std::size_t cycles = 1;
    for (auto _ : state) {
        if (frameInMove == kFramesPerMove - 1) {
            state.PauseTiming();
            brainCycle(world, offsets[cycles++ % kCycleSets]);
            sink += frame(world);  // starts the moves
            frameInMove = 1;
            state.ResumeTiming();
        }
        sink += frame(world);
        ++frameInMove;
    }
    benchmark::DoNotOptimize(sink);
}

void BM_Frame(benchmark::State& state) { runFrames(state, 0); }
void BM_FrameBeside50kStatic(benchmark::State& state) { runFrames(state, 50000); }

// Only the hit test is timed, by a clock read on either side of it: pausing
// and resuming the benchmark's timers costs about 1.5 us of its own, a tenth
// of what is measured. The first query of a new scene builds its tree; that
// happens before the loop, as the scene would have been queried before.
void BM_RayAfterAllMoved(benchmark::State& state) {
    const auto offsets = moveOffsets(sizeOf(state));
    World world = construct(startPositions(sizeOf(state)), Geometry::sphere(kSphereRadius));
    world.scene->hitTest(Ray{Vector3(0.0f), Vector3(0, 0, -1)});
    Random targets(kTargetSeed);
    std::size_t cycles = 0;
    float sink = 0.0f;
    bool aimedHits = true;
    bool nearestFirst = true;
    for (auto _ : state) {
        brainCycle(world, offsets[(cycles++ + 1) % kCycleSets]);
        sink += frame(world);
        const auto& target = world.nodes[targets.nextUInt32() % world.nodes.size()];
        const Ray ray{Vector3(0.0f), glm::normalize(target->worldPosition())};
        const auto start = std::chrono::steady_clock::now();
        const auto hits = world.scene->hitTest(ray);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        aimedHits = aimedHits && std::any_of(hits.begin(), hits.end(), [&](const HitTestResult& h) { return h.node == target; });
        nearestFirst = nearestFirst && std::is_sorted(hits.begin(), hits.end(), [](const HitTestResult& a, const HitTestResult& b) {
                           return a.distance < b.distance;
                       });
    }
    benchmark::DoNotOptimize(sink);
    if (!aimedHits) state.SkipWithError("a ray aimed at a node's centre missed it");
    if (!nearestFirst) state.SkipWithError("hits were not nearest first");
}

BENCHMARK(BM_Construct)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BrainCycle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstBrainCycle)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameBeside50kStatic)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RayAfterAllMoved)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace vantiro
