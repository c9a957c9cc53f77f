// The world reset with the start-up content (the creature, the launcher
// panel, the clock, the song list): one whole reset as the main queue runs
// it, and the scene's node count after one and after ten, which must match.
#include "../support/ControllerSandbox.h"
#include "settings/SettingsMenu.h"

#include "platform/scene/Node.h"

#include <benchmark/benchmark.h>

namespace vantiro {
namespace {

std::size_t nodeCount(Platform& platform) {
    std::size_t count = 0;
    platform.scene().rootNode()->enumerateChildNodes([&](const std::shared_ptr<Node>&, bool&) { ++count; });
    return count;
}

void BM_ResetWorld(benchmark::State& state) {
    Sandbox box(microapps::Settings);
    SettingsMenu(*box.vc).resetWorldNow();
    box.platform->runLoop().runFrames(130);  // the creature at the pointer arrives
    const std::size_t afterOne = nodeCount(*box.platform);
    int resets = 0;
    for (auto _ : state) {
        SettingsMenu(*box.vc).resetWorldNow();
        state.PauseTiming();
        box.platform->runLoop().runFrames(130);
        ++resets;
        state.ResumeTiming();
    }
    state.counters["nodesAfterOne"] = static_cast<double>(afterOne);
    state.counters["nodesAfterAll"] = static_cast<double>(nodeCount(*box.platform));
    state.counters["resets"] = resets + 1;
}
BENCHMARK(BM_ResetWorld)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace vantiro
