// The art supplies in a full controller over the living room: one brush
// frame while painting, undoing a long stroke, a 3D-Mode sticker preview in
// a crowded scene, and switching decoration books with the scene files not
// yet loaded (cold) and loaded (warm).
#include "../support/ControllerSandbox.h"
#include "art/Brush.h"
#include "art/Decorations.h"
#include "art/Stickers.h"

#include "platform/scene/Geometry.h"

#include <benchmark/benchmark.h>

namespace vantiro {
namespace {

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

// The palette's four books, by the tab's order: Plants, Landscape, Items,
// and the default book a reset brings back.
void switchToBook(ViewController& vc, std::int64_t book) {
    Decorations decorations(vc);
    switch (book) {
        case 0: decorations.loadPlantsBook(); break;
        case 1: decorations.loadLandscapeBook(); break;
        case 2: decorations.loadItemsBook(); break;
        default: decorations.fillDefaultBook(); break;
    }
}

// Every model of the book read from its file: the first switch to a book in
// a run (the operating system's file cache is warm either way).
void BM_DecorationBookSwitchCold(benchmark::State& state) {
    Sandbox box(microapps::Decoration);
    for (auto _ : state) {
        state.PauseTiming();
        box.platform->scenes().clear();
        state.ResumeTiming();
        switchToBook(*box.vc, state.range(0));
    }
    state.counters["entries"] = static_cast<double>(box.vc->art.decorationBook.size());
}
BENCHMARK(BM_DecorationBookSwitchCold)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every model already loaded once: the entries are clones.
void BM_DecorationBookSwitchWarm(benchmark::State& state) {
    Sandbox box(microapps::Decoration);
    switchToBook(*box.vc, state.range(0));
    for (auto _ : state) switchToBook(*box.vc, state.range(0));
    state.counters["entries"] = static_cast<double>(box.vc->art.decorationBook.size());
}
BENCHMARK(BM_DecorationBookSwitchWarm)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
