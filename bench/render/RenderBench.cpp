// Renderer costs: building one frame's draw list (walk, culling, batching;
// no OpenGL), ten thousand brush tips made one by one, one whole frame of a
// busy room and the AR view snapshot a tool takes, under the headless context.
// The frames are timed on the wall clock (llvmpipe draws on threads of its
// own); the CPU column is the whole process's, those threads included, which
// says what a frame costs when the machine is shared with other work.
#include "render/DrawList.h"
#include "render/GlRenderer.h"
#include "render/HeadlessGLContext.h"
#include "render/RendererPictures.h"

#include "platform/Platform.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <random>
#include <unistd.h>

namespace vantiro {
namespace {

// Nodes spread through a 10 m cube around the camera (the camera's cone
// takes a few percent of them: the counters say how many are drawn),
// showing one of a handful of shared geometries.
std::shared_ptr<Node> makeField(int count) {
    auto root = Node::make();
    std::vector<std::shared_ptr<Geometry>> shapes = {Geometry::sphere(0.05f), Geometry::box(0.1f, 0.1f, 0.1f),
                                                     Geometry::cylinder(0.03f, 0.2f)};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    for (int i = 0; i < count; ++i) {
        auto node = Node::make(shapes[static_cast<std::size_t>(i) % shapes.size()]);
        node->setPosition({coordinate(random), coordinate(random), coordinate(random)});
        root->addChildNode(node);
    }
    return root;
}

void BM_BuildDrawList(benchmark::State& state) {
    const auto root = makeField(static_cast<int>(state.range(0)));
    DrawList list;
    const Matrix4 projection = Viewport{}.projection();
    for (auto _ : state) {
        list.build(*root, Matrix4(1.0f), projection);
        benchmark::DoNotOptimize(list.batches().data());
    }
    state.counters["drawn"] = static_cast<double>(list.instances().size());
    state.counters["batches"] = static_cast<double>(list.batches().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A platform on the living room with a renderer on a headless context; a
// message instead when either cannot be made.
struct RenderedRoom {
    std::unique_ptr<HeadlessGLContext> context;
    std::filesystem::path dataDir;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GlRenderer> renderer;

    static std::variant<std::unique_ptr<RenderedRoom>, std::string> make() {
        auto room = std::make_unique<RenderedRoom>();
        auto context = HeadlessGLContext::create();
        if (auto* error = std::get_if<std::string>(&context)) return *error;
        room->context = std::move(std::get<std::unique_ptr<HeadlessGLContext>>(context));
        room->dataDir = std::filesystem::temp_directory_path() / ("vantiro-render-bench-" + std::to_string(::getpid()));
        PlatformOptions options;
        options.dataDirectory = room->dataDir;
        auto made = Platform::create(std::move(options), [](const DataPaths&, const ContentLocator&) { return makeRecordingServices(); });
        if (auto* error = std::get_if<std::string>(&made)) return *error;
        room->platform = std::move(std::get<std::unique_ptr<Platform>>(made));
        auto renderer = GlRenderer::make(room->platform->content());
        if (auto* error = std::get_if<std::string>(&renderer)) return *error;
        room->renderer = std::move(std::get<std::unique_ptr<GlRenderer>>(renderer));
        return room;
    }
    ~RenderedRoom() {
        renderer.reset();
        platform.reset();
        std::filesystem::remove_all(dataDir);
    }
};

std::unique_ptr<RenderedRoom> roomOrSkip(benchmark::State& state) {
    auto made = RenderedRoom::make();
    if (auto* error = std::get_if<std::string>(&made)) {
        state.SkipWithError(error->c_str());
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<RenderedRoom>>(made));
}

// The living room with 20,000 paint-stroke spheres sharing one geometry and
// material, and 1,000 agents (the generated saucer models when the content
// is built, else boxes); returns how many agent models were found.
std::size_t fillRoom(Platform& platform) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-2.0f, 2.0f), y(-1.2f, 1.0f), z(-3.8f, -0.5f);
    auto stroke = Geometry::sphere(0.01f);
    stroke->firstMaterial()->diffuse = LinearColor(0.9f, 0.2f, 0.3f, 1.0f);
    auto& root = *platform.scene().rootNode();
    for (int i = 0; i < 20'000; ++i) {
        auto node = Node::make(stroke);
        node->setPosition({x(random), y(random), z(random)});
        root.addChildNode(node);
    }
    std::vector<std::shared_ptr<Node>> agents;
    for (const char* name : {"art.scnassets/#Agents/UFO1.scn", "art.scnassets/#Agents/UFO2.scn", "art.scnassets/#Agents/UFO3.scn"}) {
        if (auto loaded = loadSceneNode(platform.content(), name)) agents.push_back(loaded.node);
    }
    const std::size_t models = agents.size();
    if (agents.empty()) agents.push_back(Node::make(Geometry::box(0.2f, 0.08f, 0.2f, 0.02f)));
    for (int i = 0; i < 1'000; ++i) {
        auto agent = agents[static_cast<std::size_t>(i) % agents.size()]->clone();
        agent->setPosition({x(random), y(random), z(random)});
        agent->setScale(Vector3(0.3f));
        root.addChildNode(agent);
    }
    platform.runLoop().runFrame();
    return models;
}

// One frame of the full room at 390 x 844 pixels, read back.
void BM_FullFrame(benchmark::State& state) {
    auto room = roomOrSkip(state);
    if (!room) return;
    const std::size_t models = fillRoom(*room->platform);
    SceneViewOptions drawOptions;
    drawOptions.autoenablesDefaultLighting = true;
    room->renderer->snapshot(*room->platform, drawOptions, 390, 844);  // meshes uploaded, shaders compiled: a steady frame follows
    for (auto _ : state) {
        const Image image = room->renderer->snapshot(*room->platform, drawOptions, 390, 844);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["batches"] = static_cast<double>(room->renderer->lastDrawList().batches().size());
    state.counters["instances"] = static_cast<double>(room->renderer->lastDrawList().instances().size());
    state.counters["agentModels"] = static_cast<double>(models);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);

// 10,000 brush tips, each made as its own sphere and material of one colour,
// style and size (as a brush lays them), in one frame: the counters say how
// many batches they became.
void BM_BrushTips(benchmark::State& state) {
    auto room = roomOrSkip(state);
    if (!room) return;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-1.0f, 1.0f), y(-0.8f, 0.8f), z(-2.5f, -0.8f);
    auto& root = *room->platform->scene().rootNode();
    for (int i = 0; i < 10'000; ++i) {
        auto tip = Geometry::sphere(0.008f);
        tip->firstMaterial()->diffuse = LinearColor(0.1f, 0.5f, 0.9f, 1.0f);
        tip->firstMaterial()->lightingModel = LightingModel::lambert;
        auto node = Node::make(tip);
        node->setPosition({x(random), y(random), z(random)});
        root.addChildNode(node);
    }
    room->platform->runLoop().runFrame();
    SceneViewOptions drawOptions;
    drawOptions.autoenablesDefaultLighting = true;
    room->renderer->snapshot(*room->platform, drawOptions, 390, 844);  // meshes uploaded, shaders compiled: a steady frame follows
    for (auto _ : state) {
        const Image image = room->renderer->snapshot(*room->platform, drawOptions, 390, 844);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["batches"] = static_cast<double>(room->renderer->lastDrawList().batches().size());
    state.counters["instances"] = static_cast<double>(room->renderer->lastDrawList().instances().size());
}
BENCHMARK(BM_BrushTips)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);

// The AR view snapshot a tool takes of the living room (780 x 1688, no
// chrome), rendered and read back; and the camera image of one session frame.
void BM_ARViewSnapshot(benchmark::State& state) {
    auto room = roomOrSkip(state);
    if (!room) return;
    auto& renderer = *room->renderer;
    installRendererPictures(
        *room->platform, [&renderer] { return &renderer; },
        [] {
            SceneViewOptions options;
            options.autoenablesDefaultLighting = true;
            return options;
        },
        [] { return PictureTurn::none; });
    room->platform->runLoop().runFrame();
    room->platform->services().arViewSnapshotter->snapshot();
    for (auto _ : state) {
        const Image picture = room->platform->services().arViewSnapshotter->snapshot();
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_ARViewSnapshot)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(2.0);

void BM_CameraImage(benchmark::State& state) {
    auto room = roomOrSkip(state);
    if (!room) return;
    for (auto _ : state) {
        const Image picture = room->renderer->renderCameraImage(*room->platform, kCameraImageWidth, kCameraImageHeight);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_CameraImage)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->MinTime(1.0);

}  // namespace
}  // namespace vantiro
