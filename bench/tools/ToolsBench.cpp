// The clock's tick (the stopwatch and the countdown shown in the tips
// label, the hands turned) and one blink of a tutorial's button, in a full
// controller.
#include "../support/ControllerSandbox.h"
#include "tools/ClockTool.h"
#include "tutorials/Tutorials.h"

#include <benchmark/benchmark.h>

namespace vantiro {
namespace {

void BM_StopwatchTick(benchmark::State& state) {
    Sandbox box(microapps::Clock);
    box.vc->mainButtonTapped();  // the stopwatch starts
    for (auto _ : state) ClockTool(*box.vc).stopwatchTimer();
}
BENCHMARK(BM_StopwatchTick);

void BM_CountdownTick(benchmark::State& state) {
    Sandbox box(microapps::Clock);
    box.vc->rightButtonTapped();  // 30 s
    box.vc->mainButtonTapped();
    for (auto _ : state) ClockTool(*box.vc).countdownTimer();
}
BENCHMARK(BM_CountdownTick);

void BM_TutorialBlink(benchmark::State& state) {
    Sandbox box(microapps::Settings);
    box.vc->tutorialButtonTapped();  // the reset item blinks
    for (auto _ : state) Tutorials(*box.vc).blinkForTutorial();
}
BENCHMARK(BM_TutorialBlink);

}  // namespace
}  // namespace vantiro
