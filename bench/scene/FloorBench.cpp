// What the brain cycle's and the frame's work costs at the least on this
// machine, with no scene around it: the floors the workload's figures in
// PeerWorkloadBench.cpp are measured against. Each loop does only what the
// API leaves no way around, on data shaped like ours.
//
//  - Renewing a move: a plain record rewritten in an array (what a node's
//    new move must write at the very least), and a shared immutable record
//    made from recycled blocks and swapped into the node's slot (what a
//    move passed as a shared Action costs, before any scene bookkeeping).
//  - A frame: positions stepped and world translations read in flat arrays,
//    and the same through one heap object per node of a node's size, in two
//    passes as the workload makes them (the actions, then the reads).
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct MoveRecord {  // as large as the scene's inline run of a move
    double duration = 0.0;
    double done = 0.0;
    glm::vec3 target{0.0f};
    float scalar = 0.0f;
    glm::vec3 from{0.0f};
    bool started = false;
};

std::vector<glm::vec3> offsetsFor(std::size_t count) {
    std::vector<glm::vec3> offsets(count);
    for (std::size_t i = 0; i < count; ++i) offsets[i] = glm::vec3(static_cast<float>(i % 7) * 0.1f, 0.0f, static_cast<float>(i % 5) * 0.1f);
    return offsets;
}

void BM_FloorRenewPlainRecord(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto offsets = offsetsFor(count);
    std::vector<MoveRecord> records(count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            MoveRecord& record = records[i];
            record.duration = 1.0;
            record.done = 0.0;
            record.target = offsets[i];
            record.started = false;
        }
        benchmark::ClobberMemory();
    }
}

// Blocks handed back are handed out again, newest first, as the scene's
// recycling of simple actions does.
template <typename T>
struct FreeListAllocator {
    using value_type = T;
    static std::vector<void*>& blocks() {
        static std::vector<void*> free;
        return free;
    }
    FreeListAllocator() = default;
    template <typename U>
    FreeListAllocator(const FreeListAllocator<U>&) {}  // NOLINT: converting, as allocators must be
    T* allocate(std::size_t) {
        auto& free = blocks();
        if (free.empty()) return static_cast<T*>(::operator new(64));
        void* block = free.back();
        free.pop_back();
        return static_cast<T*>(block);
    }
    void deallocate(T* pointer, std::size_t) { blocks().push_back(pointer); }
    template <typename U>
    bool operator==(const FreeListAllocator<U>&) const { return true; }
};

struct SharedMove {  // as large as the scene's simple Action
    std::uint8_t kind = 0;
    glm::vec3 vector{0.0f};
    float scalar = 0.0f;
    double duration = 0.0;
    void* parts = nullptr;
};

void BM_FloorRenewSharedRecord(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto offsets = offsetsFor(count);
    std::vector<std::shared_ptr<const SharedMove>> slots(count);
    std::vector<MoveRecord> records(count);
    FreeListAllocator<SharedMove>::blocks().reserve(2 * count);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            auto move = std::allocate_shared<SharedMove>(FreeListAllocator<SharedMove>());
            move->vector = offsets[i];
            move->duration = 1.0;
            MoveRecord& record = records[i];
            record.duration = move->duration;
            record.done = 0.0;
            record.target = move->vector;
            record.started = false;
            std::shared_ptr<const SharedMove> held = std::move(move);
            slots[i].swap(held);
        }
        benchmark::ClobberMemory();
    }
}

void BM_FloorFrameFlatArrays(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto offsets = offsetsFor(count);
    std::vector<glm::vec3> positions(count, glm::vec3(0.0f));
    std::vector<glm::vec4> worldTranslations(count, glm::vec4(0.0f));
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            positions[i] += offsets[i] * (1.0f / 60.0f);
            worldTranslations[i] = glm::vec4(positions[i], 1.0f);
        }
        float sum = 0.0f;
        for (std::size_t i = 0; i < count; ++i) sum += worldTranslations[i].x;
        benchmark::DoNotOptimize(sum);
    }
}

// One heap object per node, as large as a node, holding what a frame
// touches where a node holds it: the world matrix right after the weak
// self-reference, then the position and the flag.
struct NodeShaped {
    void* weakThis[2] = {nullptr, nullptr};
    glm::mat4 world{1.0f};
    glm::vec3 position{0.0f};
    bool dirty = false;
    char rest[248 - 16 - 64 - 16] = {};
};
static_assert(sizeof(NodeShaped) == 248, "a node's size");

void BM_FloorFrameNodeObjects(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto offsets = offsetsFor(count);
    std::vector<MoveRecord> records(count);
    for (std::size_t i = 0; i < count; ++i) records[i].target = offsets[i];
    std::vector<std::shared_ptr<NodeShaped>> nodes;
    for (std::size_t i = 0; i < count; ++i) nodes.push_back(std::make_shared<NodeShaped>());
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            NodeShaped& node = *nodes[i];
            node.position += records[i].target * (1.0f / 60.0f);
            node.dirty = true;
        }
        float sum = 0.0f;
        for (const auto& node : nodes) {
            if (node->dirty) {
                node->world[3] = glm::vec4(node->position, 1.0f);
                node->dirty = false;
            }
            sum += node->world[3].x;
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_FloorRenewPlainRecord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FloorRenewSharedRecord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FloorFrameFlatArrays)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FloorFrameNodeObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
