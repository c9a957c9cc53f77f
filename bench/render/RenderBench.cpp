// Renderer costs: building one frame's draw list (walk, culling, batching;
// no OpenGL) and one whole frame of a busy room under the headless context.
#include "render/DrawList.h"
#include "render/GlRenderer.h"
#include "render/HeadlessGLContext.h"

#include "platform/Platform.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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

// One frame at 390 x 844 pixels: the living room, 20,000 paint-stroke
// spheres sharing one geometry and material, and 1,000 agents (the
// generated saucer models when the content is built, else boxes).
void BM_FullFrame(benchmark::State& state) {
    auto context = HeadlessGLContext::create();
    if (auto* error = std::get_if<std::string>(&context)) {
        state.SkipWithError(error->c_str());
        return;
    }
    const auto dataDir = std::filesystem::temp_directory_path() / ("vantiro-render-bench-" + std::to_string(::getpid()));
    PlatformOptions options;
    options.dataDirectory = dataDir;
    auto made = Platform::create(std::move(options), [](const DataPaths&, const ContentLocator&) { return makeRecordingServices(); });
    if (auto* error = std::get_if<std::string>(&made)) {
        state.SkipWithError(error->c_str());
        return;
    }
    auto platform = std::move(std::get<std::unique_ptr<Platform>>(made));
    auto renderer = GlRenderer::make(platform->content());
    if (auto* error = std::get_if<std::string>(&renderer)) {
        state.SkipWithError(error->c_str());
        return;
    }
    auto& gl = *std::get<std::unique_ptr<GlRenderer>>(renderer);

    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-2.0f, 2.0f), y(-1.2f, 1.0f), z(-3.8f, -0.5f);
    auto stroke = Geometry::sphere(0.01f);
    stroke->firstMaterial()->diffuse = LinearColor(0.9f, 0.2f, 0.3f, 1.0f);
    auto& root = *platform->scene().rootNode();
    for (int i = 0; i < 20'000; ++i) {
        auto node = Node::make(stroke);
        node->setPosition({x(random), y(random), z(random)});
        root.addChildNode(node);
    }
    std::vector<std::shared_ptr<Node>> agents;
    for (const char* name : {"art.scnassets/#Agents/UFO1.scn", "art.scnassets/#Agents/UFO2.scn", "art.scnassets/#Agents/UFO3.scn"}) {
        if (auto loaded = loadSceneNode(platform->content(), name)) agents.push_back(loaded.node);
    }
    if (agents.empty()) agents.push_back(Node::make(Geometry::box(0.2f, 0.08f, 0.2f, 0.02f)));
    for (int i = 0; i < 1'000; ++i) {
        auto agent = agents[static_cast<std::size_t>(i) % agents.size()]->clone();
        agent->setPosition({x(random), y(random), z(random)});
        agent->setScale(Vector3(0.3f));
        root.addChildNode(agent);
    }
    platform->runLoop().runFrame();
    SceneViewOptions drawOptions;
    drawOptions.autoenablesDefaultLighting = true;
    for (auto _ : state) {
        const Image image = gl.snapshot(*platform, drawOptions, 390, 844);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.counters["batches"] = static_cast<double>(gl.lastDrawList().batches().size());
    state.counters["instances"] = static_cast<double>(gl.lastDrawList().instances().size());
    state.counters["agentModels"] = static_cast<double>(agents.size());
    platform.reset();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vantiro
