// Live agents at scale in a full controller: making them, one brain cycle,
// a whole frame of wandering agents (actions, transforms, physics), and the
// nametag switch.
#include "../support/ControllerSandbox.h"
#include "agents/AgentFactory.h"
#include "agents/BrainCycle.h"
#include "agents/Safari.h"

#include <benchmark/benchmark.h>

namespace vantiro {
namespace {

// N saucers on a grid ahead of the device, as the runner's crowd makes them.
void populate(Sandbox& box, std::int64_t count) { AgentFactory(*box.vc).spawnCrowd(static_cast<int>(count)); }

void BM_CreateAgent(benchmark::State& state) {
    Sandbox box(microapps::Safari);
    AgentFactory factory(*box.vc);
    std::int64_t made = 0;
    for (auto _ : state) {
        factory.createAgent(std::nullopt, "UFO1.scn", static_cast<float>(made % 300) * 0.07f, -0.5f,
                            static_cast<float>(made / 300) * 0.07f);
        ++made;
    }
    state.counters["agents"] = static_cast<double>(box.vc->agents.agentsInScene.size());
}
BENCHMARK(BM_CreateAgent)->Iterations(100000)->Unit(benchmark::kMicrosecond);

void BM_BrainCycle(benchmark::State& state) {
    Sandbox box(microapps::Home);
    box.vc->agents.mindloomTimer->invalidate();  // the benchmark runs the cycles
    populate(box, state.range(0));
    for (auto _ : state) {
        BrainCycle(*box.vc).updateAgentsInScene();
        // In the app the 1 s drifts end between cycles; here no time passes,
        // so the ones just started are dropped rather than left to pile up.
        state.PauseTiming();
        for (const auto& agent : box.vc->agents.agentsInScene) agent->body->removeAllActions();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BrainCycle)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One display frame while the agents wander: the brain timer fires on its
// own every 0.5 s of run-loop time, as in the app.
void BM_FrameWithWanderingAgents(benchmark::State& state) {
    Sandbox box(microapps::Home);
    populate(box, state.range(0));
    box.platform->runLoop().runFrames(60);  // every agent under way
    for (auto _ : state) box.platform->runLoop().runFrame();
}
BENCHMARK(BM_FrameWithWanderingAgents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ToggleNametags(benchmark::State& state) {
    Sandbox box(microapps::Safari);
    box.vc->agents.mindloomTimer->invalidate();
    populate(box, state.range(0));
    for (auto _ : state) Safari(*box.vc).toggleNametags();
}
BENCHMARK(BM_ToggleNametags)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
