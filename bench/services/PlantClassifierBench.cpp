// One classification pass as the classification queue runs it: the camera
// image's centred square, then the PlantID model's features and trees (the
// target: 30 ms). And the main thread's share of a pass: copying the frame's
// camera image for the queue.
#include "tools/ImageCrop.h"

#include "platform/services/PlantClassifier.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace vantiro {
namespace {

const std::filesystem::path models = std::filesystem::path(VANTIRO_GENERATED_CONTENT_DIR) / "models";

// The camera image's size (360 x 780), with noise so no step can take a short cut.
Image cameraImage() {
    Image image(360, 780);
    std::mt19937 rng(7);
    for (auto& byte : image.pixels) byte = static_cast<std::uint8_t>(rng());
    return image;
}

void BM_ClassificationPass(benchmark::State& state) {
    std::string error;
    auto classifier = PlantClassifier::load(models / "PlantID.yml", models / "PlantID.labels", &error);
    if (!classifier) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Image image = cameraImage();
    for (auto _ : state) {
        auto result = classifier->classify(centreSquare(image));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_ClassificationPass)->Unit(benchmark::kMillisecond);

void BM_MainThreadShareOfAPass(benchmark::State& state) {
    const Image image = cameraImage();
    for (auto _ : state) {
        Image copy = image;
        benchmark::DoNotOptimize(copy.pixels.data());
    }
}
BENCHMARK(BM_MainThreadShareOfAPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantiro
