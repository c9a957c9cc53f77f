// The brush and the stickers in a full controller over the living room:
// one brush frame while painting, undoing a long stroke, and a 3D-Mode
// sticker preview in a crowded scene. Run from the build folder so the
// content is found (or set VANTIRO_CONTENT_DIR).
#include "art/Brush.h"
#include "art/Stickers.h"
#include "core/ViewController.h"

#include "platform/DeviceServices.h"
#include "platform/Platform.h"
#include "platform/scene/Geometry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace vantiro {
namespace {

struct Sandbox {
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("vantiro-art-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Platform> platform;
    std::unique_ptr<ViewController> vc;

    explicit Sandbox(microapps app) {
        std::filesystem::remove_all(dataDir);
        PlatformOptions options;
        options.dataDirectory = dataDir;
        auto created = Platform::create(std::move(options), [](const DataPaths&, const ContentLocator&) {
            return makeRecordingServices();
        });
        if (!std::holds_alternative<std::unique_ptr<Platform>>(created)) {
            throw std::runtime_error(std::get<std::string>(created));
        }
        platform = std::move(std::get<std::unique_ptr<Platform>>(created));
        vc = std::make_unique<ViewController>(*platform);
        vc->setConsoleEcho(false);
        vc->viewDidLoad();
        vc->viewWillAppear();
        vc->viewDidAppear();
        platform->runLoop().runFrames(90);
        vc->launch(app);
        platform->runLoop().runFrames(1);
    }
    ~Sandbox() {
        vc.reset();
        platform.reset();
        std::filesystem::remove_all(dataDir);
    }
};

// One painting frame: a new tip joins the stroke and the scene.
void BM_BrushPaintingFrameStep(benchmark::State& state) {
    Sandbox box(microapps::Brush);
    box.vc->mainButton->setHighlighted(true);
    for (auto _ : state) Brush(*box.vc).updateBrush();
    state.counters["strokeNodes"] = static_cast<double>(box.vc->art.strokesInScene.size());
}
BENCHMARK(BM_BrushPaintingFrameStep)->Unit(benchmark::kMicrosecond);

// One idle frame: the previous tip leaves, a fresh one stands ahead.
void BM_BrushIdleFrameStep(benchmark::State& state) {
    Sandbox box(microapps::Brush);
    for (auto _ : state) Brush(*box.vc).updateBrush();
}
BENCHMARK(BM_BrushIdleFrameStep)->Unit(benchmark::kMicrosecond);

// Undo of one 10,000-node stroke (painting it is not timed).
void BM_UndoStrokeOf10kNodes(benchmark::State& state) {
    Sandbox box(microapps::Brush);
    for (auto _ : state) {
        state.PauseTiming();
        box.vc->mainButton->setHighlighted(true);
        for (int frame = 0; frame < 10'000; ++frame) Brush(*box.vc).updateBrush();
        box.vc->mainButton->setHighlighted(false);
        Brush(*box.vc).updateBrush();
        state.ResumeTiming();
        Brush(*box.vc).undoLastStroke();
    }
}
BENCHMARK(BM_UndoStrokeOf10kNodes)->Unit(benchmark::kMillisecond)->Iterations(5);

// A 3D-Mode preview step with 100,000 small nodes around the room.
void BM_StickerPreview3DIn100kScene(benchmark::State& state) {
    Sandbox box(microapps::Sticker);
    box.vc->art.stickerStyle = "3D Mode";
    auto shared = Geometry::sphere(0.05f);
    const NodePtr& root = box.platform->scene().rootNode();
    for (int i = 0; i < 100'000; ++i) {
        auto node = Node::make(shared);
        node->setPosition({static_cast<float>(i % 100) * 0.1f - 5.0f, static_cast<float>((i / 100) % 10) * 0.2f - 1.0f,
                           -2.0f - static_cast<float>(i / 1000) * 0.1f});
        root->addChildNode(node);
    }
    box.platform->runLoop().runFrames(1);
    for (auto _ : state) Stickers(*box.vc).updateStickerPreview();
}
BENCHMARK(BM_StickerPreview3DIn100kScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantiro
