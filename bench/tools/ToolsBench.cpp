// The clock's tick (the stopwatch and the countdown shown in the tips
// label, the hands turned), one blink of a tutorial's button, the ruler's
// frame step with its live reading and the 3D text of a reading, in a full
// controller.
#include "../support/ControllerSandbox.h"
#include "tools/ClockTool.h"
#include "tools/MeasurementNodes.h"
#include "tools/Ruler.h"
#include "tutorials/Tutorials.h"

#include "platform/scene/Geometry.h"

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

// One frame of the ruler while point A waits for B: the pointer placed on
// the coffee table where the device looks (plane, then feature points), the
// pointer lists checked, the live reading formatted into the status label.
void BM_RulerFrameStep(benchmark::State& state) {
    Sandbox box(microapps::Home);
    *box.vc->tutorialFlag("rulerTutComplete") = true;
    // Down at the coffee table from above its near edge.
    box.platform->simulation().setDevicePose(
        glm::inverse(glm::lookAt(Vector3(0, -0.4f, -1.2f), Vector3(0, -1.0f, -1.7f), Vector3(0, 1, 0))));
    box.platform->runLoop().runFrames(90);
    Ruler(*box.vc).launchRuler();
    box.platform->runLoop().runFrames(1);
    Ruler(*box.vc).placeRulerPoint();
    for (auto _ : state) Ruler(*box.vc).updateRulerPointer();
    state.counters["pointers"] = static_cast<double>(box.vc->pointer.pointersInScene.size());
}
BENCHMARK(BM_RulerFrameStep)->Unit(benchmark::kMicrosecond);

// The white 3D text of a reading, extruded and meshed.
void BM_MeasurementLabel(benchmark::State& state) {
    for (auto _ : state) {
        NodePtr label = makeMeasurementLabel("39.37 IN", Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f));
        benchmark::DoNotOptimize(label->geometry()->triangleMesh().positions.data());
    }
}
BENCHMARK(BM_MeasurementLabel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
