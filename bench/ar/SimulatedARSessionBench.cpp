// Cost of the simulated tracker per frame: the budget at 60 frames a second
// is 16.7 ms for everything, so update() should stay well under 1 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ar/SimulatedARSession.h"

namespace vantiro {
namespace {

Room roomForBench(const char* name) {
    std::string error;
    // The rooms load their furniture from the generated content too.
    auto room = roomNamed(ContentLocator::fromEnvironment(), name, &error);
    if (!room) {
        std::fprintf(stderr, "room %s: %s\n", name, error.c_str());
        std::abort();
    }
    return *room;
}

// A device turning slowly around the room, as a person scanning it would.
void updateWhileScanning(benchmark::State& state, const char* roomName) {
    SimulatedARSession session(roomForBench(roomName));
    ARWorldTrackingConfiguration configuration;
    configuration.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
    session.setDevicePose(glm::rotate(Matrix4(1.0f), glm::radians(-25.0f), Vector3(1, 0, 0)));
    session.run(configuration, ARRunOptions::resetTracking);
    double now = 0.0;
    for (auto _ : state) {
        if (!session.isDeviceMoving()) session.moveDevice(Vector3(0.0f), glm::radians(360.0f), 0.0f, 10.0);
        now += 1.0 / 60.0;
        session.update(now);
    }
    state.counters["visiblePoints"] = static_cast<double>(session.currentFrame()->rawFeaturePoints.size());
    state.counters["roomPoints"] = static_cast<double>(session.roomFeaturePoints().size());
}
BENCHMARK_CAPTURE(updateWhileScanning, livingRoom, "living-room")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(updateWhileScanning, office, "office")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(updateWhileScanning, garden, "garden")->Unit(benchmark::kMicrosecond);

void hitTestAllTypes(benchmark::State& state) {
    SimulatedARSession session(roomForBench("living-room"));
    ARWorldTrackingConfiguration configuration;
    configuration.planeDetection = ARPlaneDetection::horizontal | ARPlaneDetection::vertical;
    session.setDevicePose(glm::rotate(Matrix4(1.0f), glm::radians(-30.0f), Vector3(1, 0, 0)));
    session.run(configuration, ARRunOptions::resetTracking);
    for (double now = 0.0; now < 3.0; now += 1.0 / 60.0) session.update(now);
    const auto types = ARHitTestResultType::featurePoint | ARHitTestResultType::existingPlaneUsingExtent |
                       ARHitTestResultType::existingPlane | ARHitTestResultType::estimatedHorizontalPlane;
    for (auto _ : state) benchmark::DoNotOptimize(session.hitTest({195.0f, 422.0f}, types));
}
BENCHMARK(hitTestAllTypes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantiro
