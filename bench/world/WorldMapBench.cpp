// Save slots and virtual worlds at the sizes users reach: saving and loading
// a mapped living room holding 200 pieces of content (120 stickers and 80
// strokes of 25 tips), the session's frame while a loaded map waits for its
// room, and a switch between virtual worlds whose scenes are cached.
#include "../support/ControllerSandbox.h"
#include "vr/VirtualWorlds.h"
#include "world/SaveSlots.h"
#include "world/WorldContent.h"

#include "platform/scene/Geometry.h"

#include <benchmark/benchmark.h>

namespace vantiro {
namespace {

constexpr int kStickers = 120;
constexpr int kStrokes = 80;
constexpr int kTipsPerStroke = 25;

void mapTheRoom(Sandbox& box) {
    box.platform->simulation().moveDevice(Vector3(0.0f), glm::radians(360.0f), glm::radians(-30.0f), 8.0);
    box.platform->runLoop().runFrames(540);
}

void furnish(Sandbox& box) {
    ViewController& vc = *box.vc;
    const NodePtr& root = box.platform->scene().rootNode();
    auto sticker = Geometry::plane(0.15f, 0.15f);
    sticker->firstMaterial()->diffuse = std::string("Sticker - Alien");
    for (int i = 0; i < kStickers; ++i) {
        auto node = Node::make(sticker);
        node->setPosition({0.02f * static_cast<float>(i % 20) - 0.2f, -1.0f, -1.0f - 0.02f * static_cast<float>(i / 20)});
        root->addChildNode(node);
        vc.art.stickersInScene.push_back(node);
    }
    auto tip = Geometry::sphere(0.02f);
    for (int s = 0; s < kStrokes; ++s) {
        stroke painted;
        for (int t = 0; t < kTipsPerStroke; ++t) {
            auto node = Node::make(tip);
            node->setPosition({0.01f * static_cast<float>(t), 0.01f * static_cast<float>(s), -1.5f});
            root->addChildNode(node);
            painted.nodes.push_back(node);
        }
        vc.art.penStrokes.push_back(std::move(painted));
    }
}

struct FurnishedRoom {
    Sandbox box{microapps::SaveLoad};
    FurnishedRoom() {
        mapTheRoom(box);
        furnish(box);
        box.vc->saves.currentSaveSlot = 1;
    }
    void dismissAlert() { box.platform->chrome().alerts().dismiss(); }
};

void BM_SaveMapWith200Records(benchmark::State& state) {
    FurnishedRoom room;
    for (auto _ : state) {
        SaveSlots(*room.box.vc).saveWorldMap();
        state.PauseTiming();
        room.dismissAlert();
        state.ResumeTiming();
    }
    const WorldMapResult saved = ARWorldMap::load(SaveSlots(*room.box.vc).slotFile(1));
    state.counters["records"] = saved.ok() ? static_cast<double>(saved.map().records.size()) : -1.0;
    state.counters["fileKB"] = static_cast<double>(std::filesystem::file_size(SaveSlots(*room.box.vc).slotFile(1))) / 1024.0;
}
BENCHMARK(BM_SaveMapWith200Records)->Unit(benchmark::kMillisecond);

// From the button to the content standing in the room again, without the
// time the user spends looking for the room.
void BM_LoadMapWith200Records(benchmark::State& state) {
    FurnishedRoom room;
    SaveSlots slots(*room.box.vc);
    slots.saveWorldMap();
    room.dismissAlert();
    std::size_t restored = 0;
    for (auto _ : state) {
        slots.loadWorldMap();
        slots.trackingChanged(ARTrackingState::normal());
        state.PauseTiming();
        room.dismissAlert();
        restored = room.box.vc->art.stickersInScene.size() + room.box.vc->art.penStrokes.size();
        state.ResumeTiming();
    }
    state.counters["restored"] = static_cast<double>(restored);
}
BENCHMARK(BM_LoadMapWith200Records)->Unit(benchmark::kMillisecond);

// One session frame while a loaded map waits for its room (arg 1) against
// one of plain tracking (arg 0): the difference is the relocalisation check.
void BM_SessionFrame(benchmark::State& state) {
    FurnishedRoom room;
    SimulatedARSession& session = room.box.platform->simulation();
    if (state.range(0) == 1) {
        SaveSlots slots(*room.box.vc);
        slots.saveWorldMap();
        room.dismissAlert();
        // Facing the featureless ceiling: nothing of the map comes into view.
        session.setDevicePose(glm::inverse(glm::lookAt(Vector3(0.0f), Vector3(0.0f, 1.2f, -0.3f), Vector3(0, 1, 0))));
        slots.loadWorldMap();
        room.dismissAlert();
    }
    double now = room.box.platform->runLoop().now();
    for (int i = 0; i < 90; ++i) session.update(now += 1.0 / 60.0);
    for (auto _ : state) session.update(now += 1.0 / 60.0);
    state.counters["relocalizing"] = room.box.vc->saves.relocalizing ? 1.0 : 0.0;
}
BENCHMARK(BM_SessionFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WorldSwitchCached(benchmark::State& state) {
    Sandbox box(microapps::VR);
    VirtualWorlds worlds(*box.vc);
    for (std::size_t i = 0; i < box.vc->vr.VRWorlds.size(); ++i) worlds.nextVRWorld();  // every scene cached
    for (auto _ : state) worlds.nextVRWorld();
    // What a switch builds: the nodes of the world now loaded (0 would mean no world file was found).
    std::size_t nodes = 0;
    if (box.vc->vr.VRWorld) box.vc->vr.VRWorld->enumerateChildNodes([&](const NodePtr&, bool&) { ++nodes; });
    state.counters["worldNodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_WorldSwitchCached)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
