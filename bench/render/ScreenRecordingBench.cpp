// A 5 s screen recording at 30 frames a second, 780 x 1688 (the phone's
// pixels), under the headless context: each iteration draws a frame (a
// clear in a changing colour), then hands it to the read-back, paced to the
// wall clock's 1/30 s as the window would be. The time measured is the main
// thread's part of a captured frame only: starting the GPU read into a pixel
// buffer, mapping an earlier one and copying it into the recorder's queue.
// The real recorder encodes on its worker meanwhile; the counters give the
// frames it dropped (its queue of 8 was full) and encoded.
#include "render/HeadlessGLContext.h"
#include "render/RenderTarget.h"
#include "render/ScreenReadback.h"

#include "platform/services/FfmpegScreenRecorder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace vantiro {
namespace {

constexpr int kWidth = 780;
constexpr int kHeight = 1688;
constexpr int kFramesPerSecond = 30;

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Done>
bool pumpUntil(FfmpegScreenRecorder& recorder, Done done) {
    for (int i = 0; i < 3000 && !done(); ++i) {
        recorder.update(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

void BM_ScreenRecordingFrame(benchmark::State& state) {
    auto context = HeadlessGLContext::create();
    if (auto* why = std::get_if<std::string>(&context)) {
        state.SkipWithError(why->c_str());
        return;
    }
    std::get<std::unique_ptr<HeadlessGLContext>>(context)->makeCurrent();
    const auto folder = std::filesystem::temp_directory_path() / ("vantiro-recording-bench-" + std::to_string(::getpid()));
    FfmpegScreenRecorder::Options options;
    options.folder = folder;
    options.video = {kWidth, kHeight, kFramesPerSecond};
    auto recorder = std::make_unique<FfmpegScreenRecorder>(options);
    std::optional<std::string> startError;
    bool answered = false;
    recorder->startRecording([&](std::optional<std::string> error) {
        answered = true;
        startError = error;
    });
    if (!pumpUntil(*recorder, [&] { return answered; }) || startError) {
        state.SkipWithError(startError ? startError->c_str() : "the recorder did not start");
        return;
    }

    RenderTarget screen(GL_RGBA8, false);
    ScreenReadback readback;
    const auto period = std::chrono::duration<double>(1.0 / kFramesPerSecond);
    auto next = std::chrono::steady_clock::now();
    int frame = 0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        recorder->update(frame / double(kFramesPerSecond));
        screen.bind(kWidth, kHeight);
        glClearColor(float(frame % 30) / 30.0f, 0.5f, 1.0f - float(frame % 30) / 30.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();  // the drawing is not the recorder's cost
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = threadCpuSeconds();
        readback.frameDrawn(screen.framebuffer(), kWidth, kHeight, frame / double(kFramesPerSecond), *recorder);
        cpuSeconds += threadCpuSeconds() - cpuBegin;
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        ++frame;
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(next);
    }

    bool stopped = false;
    recorder->stopRecording([&](bool, std::optional<std::string>) { stopped = true; });
    readback.frameDrawn(screen.framebuffer(), kWidth, kHeight, frame / double(kFramesPerSecond), *recorder);
    pumpUntil(*recorder, [&] { return stopped; });
    // The main thread's own CPU time in the read-back (the wall time above
    // includes waiting for a core the encoder's threads hold).
    state.counters["main_cpu_ms"] = cpuSeconds * 1000.0 / std::max(frame, 1);
    state.counters["dropped"] = static_cast<double>(recorder->droppedFrames());
    state.counters["encoded"] = static_cast<double>(recorder->encodedFrames());
    readback.release();
    recorder.reset();
    std::filesystem::remove_all(folder);
}
// 150 frames: five seconds of recording.
BENCHMARK(BM_ScreenRecordingFrame)->Iterations(150)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantiro
