// Starting a song on the main thread: what the music player pays when a
// song begins (the engine's play of the file and the length it schedules
// the next song by). "Decoded" is the way every sound played before music
// streamed: the whole file decoded on the main thread and kept as samples;
// "Streamed" reads the header and, with a device, the first small buffer.
// A fresh engine per iteration, so no decoded file is reused from a cache.
// With ALSOFT_DRIVERS=null OpenAL Soft opens its silent device, so the
// OpenAL path (buffers queued on a source) is measured on a machine
// without sound; without a device the engine's silent output stands in.
#include "platform/foundation/ContentLocator.h"
#include "platform/services/DesktopAudioEngine.h"

#include <benchmark/benchmark.h>

namespace vantiro {
namespace {

constexpr const char* kSong = "art.scnassets/#Music/Space Brothers.mp3";

void startSong(benchmark::State& state, bool stream) {
    const ContentLocator content = ContentLocator::fromEnvironment();
    std::string output;
    std::size_t residentSamples = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<DesktopAudioEngine>(content);
        output = engine->outputName();
        state.ResumeTiming();
        PlayOptions options;
        options.stream = stream;
        const SoundHandle handle = engine->play(kSong, options);
        const auto length = engine->duration(kSong);
        benchmark::DoNotOptimize(length);
        state.PauseTiming();
        if (handle == kNoSound || !length) {
            state.SkipWithError("the song did not start: build the content first, run from the build folder");
            break;
        }
        residentSamples = engine->cachedClipCount();
        engine.reset();
        state.ResumeTiming();
    }
    state.SetLabel(output + (residentSamples ? ", whole file kept decoded" : ", nothing kept decoded"));
}

void BM_SongStart_Decoded(benchmark::State& state) { startSong(state, false); }
BENCHMARK(BM_SongStart_Decoded)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SongStart_Streamed(benchmark::State& state) { startSong(state, true); }
BENCHMARK(BM_SongStart_Streamed)->Unit(benchmark::kMillisecond);

// One frame of a streaming song: buffers that played out refilled from the file.
void BM_SongFrame_Streamed(benchmark::State& state) {
    const ContentLocator content = ContentLocator::fromEnvironment();
    DesktopAudioEngine engine(content);
    PlayOptions options;
    options.stream = true;
    options.loop = true;  // never runs out, however long the benchmark
    if (engine.play(kSong, options) == kNoSound) {
        state.SkipWithError("the song did not start");
        return;
    }
    double now = 0.0;
    for (auto _ : state) engine.update(now += 1.0 / 60.0);
    state.SetLabel(engine.outputName());
}
BENCHMARK(BM_SongFrame_Streamed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantiro
