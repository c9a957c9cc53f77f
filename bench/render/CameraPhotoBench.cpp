// Taking a 3D photo in the camera as a user does, on a renderer under the
// headless context: the AR view rendered at 780 x 1688 and read back, the
// copy for the room scaled to 1024 px, the node pinned, the preview shown.
// And what saving a photo costs the main thread: encoding and writing the
// PNG there, or only handing the picture to the background queue.
#include "core/ViewController.h"
#include "tools/Camera.h"

#include "render/GlRenderer.h"
#include "render/HeadlessGLContext.h"
#include "render/RendererPictures.h"

#include "platform/Platform.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/services/FolderPhotoLibrary.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <variant>

namespace vantiro {
namespace {

struct CameraOnRenderer {
    std::unique_ptr<HeadlessGLContext> context;
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("vantiro-photo-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Platform> platform;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<ViewController> vc;

    ~CameraOnRenderer() {
        vc.reset();
        renderer.reset();
        platform.reset();
        std::filesystem::remove_all(dataDir);
    }
};

std::variant<std::unique_ptr<CameraOnRenderer>, std::string> cameraOnRenderer() {
    auto made = std::make_unique<CameraOnRenderer>();
    auto context = HeadlessGLContext::create();
    if (auto* error = std::get_if<std::string>(&context)) return *error;
    made->context = std::move(std::get<std::unique_ptr<HeadlessGLContext>>(context));
    PlatformOptions options;
    options.dataDirectory = made->dataDir;
    auto platform = Platform::create(std::move(options), [](const DataPaths&, const ContentLocator&) { return makeRecordingServices(); });
    if (auto* error = std::get_if<std::string>(&platform)) return *error;
    made->platform = std::move(std::get<std::unique_ptr<Platform>>(platform));
    auto renderer = GlRenderer::make(made->platform->content());
    if (auto* error = std::get_if<std::string>(&renderer)) return *error;
    made->renderer = std::move(std::get<std::unique_ptr<GlRenderer>>(renderer));
    GlRenderer* drawing = made->renderer.get();
    installRendererPictures(
        *made->platform, [drawing] { return drawing; },
        [] {
            SceneViewOptions view;
            view.autoenablesDefaultLighting = true;
            return view;
        },
        [] { return PictureTurn::none; });
    made->vc = std::make_unique<ViewController>(*made->platform);
    made->vc->setConsoleEcho(false);
    made->vc->viewDidLoad();
    made->vc->viewWillAppear();
    made->vc->viewDidAppear();
    made->platform->runLoop().runFrames(90);
    made->vc->launch(microapps::Camera);
    made->platform->runLoop().runFrames(1);
    return made;
}

void BM_Take3DPhoto(benchmark::State& state) {
    auto made = cameraOnRenderer();
    if (auto* error = std::get_if<std::string>(&made)) {
        state.SkipWithError(error->c_str());
        return;
    }
    auto& box = *std::get<std::unique_ptr<CameraOnRenderer>>(made);
    Camera(*box.vc).take3DPhoto();  // shaders compiled, room uploaded
    Camera(*box.vc).discardQuedPhoto();
    for (auto _ : state) {
        Camera(*box.vc).take3DPhoto();
        state.PauseTiming();
        Camera(*box.vc).discardQuedPhoto();  // the room stays as it was
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Take3DPhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Arg 0: the library encodes and writes on the calling thread; 1: on a
// background queue (as the platform sets it up). Only the call is timed.
void BM_SavePhotoOnMainThread(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vantiro-save-bench-" + std::to_string(::getpid()));
    Image photo(780, 1688);
    for (std::size_t i = 0; i < photo.pixels.size(); ++i) photo.pixels[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
    ManualClock clock;
    RunLoop mainLoop(clock);
    SerialQueue queue("bench.photos");
    FolderPhotoLibrary library(folder);
    if (state.range(0) == 1) library.encodeInBackground(queue, mainLoop);
    for (auto _ : state) library.saveImage(photo, {});
    queue.shutdown();
    mainLoop.drainMainQueue();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePhotoOnMainThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vantiro
