// 24 virtual hours of a busy sandbox: fifty saucers wander the whole time;
// every hour ten more are spawned in Safari and taken away again (one a
// second, as a person would press undo), a song
// plays and stops, a screen recording runs in Cinematic, and the intro
// tutorial starts over. The services are the desktop's (real sound where
// there is an output, photos in the data folder, the MP4 screen recorder),
// since the recording doubles keep every call they hear. There is no
// renderer, so a frame observer hands the recorder a changing picture of the
// screen's size whenever it takes one, as the window's read-back does, and
// each hour's recording is a real MP4 file of ten minutes. At the end of each
// hour the scene's node count, scheduled timers, physics bodies, the live
// heap of C++ allocations and the process's resident memory are taken; a
// leak shows as growth from the first hour to the last.
#include "../scene/HeapCounter.h"
#include "../support/ControllerSandbox.h"
#include "agents/AgentFactory.h"
#include "agents/Safari.h"
#include "media/BackgroundMusic.h"
#include "platform/scene/PhysicsWorld.h"
#include "platform/services/FfmpegScreenRecorder.h"
#include "tools/Cinematic.h"
#include "tutorials/Tutorials.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantiro {
namespace {

std::size_t countNodes(const Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.childNodes()) count += countNodes(*child);
    return count;
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct HourFigures {
    std::size_t nodes = 0, timers = 0, bodies = 0;
    double heapMB = 0, residentMB = 0;
};

HourFigures take(Sandbox& box) {
    return {countNodes(*box.platform->scene().rootNode()), box.platform->runLoop().scheduledTimerCount(),
            box.platform->scene().physicsWorld().bodyCount(),
            static_cast<double>(bench::heapCounts().liveBytes) / (1024.0 * 1024.0), residentMegabytes()};
}

FfmpegScreenRecorder* recorder = nullptr;  // the sandbox's, while it lives
constexpr std::size_t kRecorderQueue = 8;    // frames its encoder may have waiting
constexpr int kScreenWidth = 390, kScreenHeight = 844;

DeviceServices desktopServices(const DataPaths& paths, const ContentLocator& content) {
    DeviceServices services = makeDesktopServices(paths, content);
    FfmpegScreenRecorder::Options recording;
    recording.folder = paths.videos;
    recording.video = {kScreenWidth, kScreenHeight, 30};
    recording.queueCapacity = kRecorderQueue;
    recording.opener = [](const std::filesystem::path&) -> std::optional<std::string> { return std::nullopt; };
    auto made = std::make_unique<FfmpegScreenRecorder>(recording);
    recorder = made.get();
    services.screenRecorder = std::move(made);
    return services;
}

void runSeconds(Sandbox& box, double seconds) {
    box.platform->runLoop().runFrames(static_cast<int>(seconds / box.platform->runLoop().frameInterval()));
}

// A screen of the recording's size whose colours move with time, so the
// encoder has new content in every frame.
class ScreenPicture {
public:
    ScreenPicture() : pixels_(static_cast<std::size_t>(kScreenWidth * kScreenHeight) * 4) {}

    // Virtual time runs far ahead of the encoder, so wait for room in its
    // queue rather than have frames dropped.
    void handTo(FfmpegScreenRecorder& sink, double now) {
        if (!sink.takesFrameAt(now)) return;
        while (sink.waitingFrames() + 1 >= kRecorderQueue) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto shift = static_cast<std::uint8_t>(static_cast<int>(now * 60.0) & 0xff);
        for (int y = 0; y < kScreenHeight; ++y) {
            std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y * kScreenWidth) * 4;
            for (int x = 0; x < kScreenWidth; ++x) {
                row[4 * x + 0] = static_cast<std::uint8_t>(x + shift);
                row[4 * x + 1] = static_cast<std::uint8_t>(y - shift);
                row[4 * x + 2] = static_cast<std::uint8_t>((x ^ y) + 2 * shift);
                row[4 * x + 3] = 0xff;
            }
        }
        sink.pushFrame(pixels_.data(), kScreenWidth, kScreenHeight, true, now);
    }

private:
    std::vector<std::uint8_t> pixels_;
};

// One busy hour; returns after exactly 3600 virtual seconds.
void busyHour(Sandbox& box) {
    ViewController& vc = *box.vc;
    vc.launch(microapps::Safari);
    for (int i = 0; i < 10; ++i) Safari(vc).spawnNextAgent();
    runSeconds(box, 600);
    // Two removals within one brain cycle take the same agent, so one a second.
    for (int i = 0; i < 10; ++i) {
        Safari(vc).removeLastAgent();
        runSeconds(box, 1);
    }
    vc.launch(microapps::Home);

    BackgroundMusic(vc).startPlaylist();
    runSeconds(box, 600);
    BackgroundMusic(vc).stopCurrentSong();

    vc.launch(microapps::Cinematic);
    Cinematic(vc).startScreenRecording();
    runSeconds(box, 600);
    Cinematic(vc).stopScreenRecording();
    runSeconds(box, 5);
    box.platform->chrome().alerts().choose("Done");  // the saved recording's sheet
    vc.launch(microapps::Home);

    Tutorials(vc).startIntro();
    runSeconds(box, 1795);
}

void BM_Soak24VirtualHours(benchmark::State& state) {
    for (auto _ : state) {
        Sandbox box(microapps::Home, desktopServices);
        // Most of a frame is the simulated tracker; 20 frames a second keep
        // a day's run under half an hour with the same work per second.
        box.platform->runLoop().setFrameInterval(1.0 / static_cast<double>(state.range(0)));
        AgentFactory(*box.vc).spawnCrowd(50);
        ScreenPicture screen;
        RunLoop& loop = box.platform->runLoop();
        const auto observer = loop.addFrameObserver([&screen](double now) {
            if (recorder != nullptr) screen.handTo(*recorder, now);
        });
        std::size_t recordedFrames = 0, droppedFrames = 0;
        std::vector<HourFigures> hours;
        for (int hour = 1; hour <= 24; ++hour) {
            busyHour(box);
            hours.push_back(take(box));
            const HourFigures& now = hours.back();
            const std::size_t encoded = recorder != nullptr ? recorder->encodedFrames() : 0;
            const std::size_t dropped = recorder != nullptr ? recorder->droppedFrames() : 0;
            recordedFrames += encoded;
            droppedFrames += dropped;
            std::fprintf(stderr,
                         "hour %2d: %zu nodes, %zu timers, %zu physics bodies, %.2f MB heap, %.1f MB resident, "
                         "%zu frames recorded, %zu dropped\n",
                         hour, now.nodes, now.timers, now.bodies, now.heapMB, now.residentMB, encoded, dropped);
        }
        loop.removeFrameObserver(observer);
        state.counters["recordedFrames"] = static_cast<double>(recordedFrames);
        state.counters["droppedFrames"] = static_cast<double>(droppedFrames);
        state.counters["nodes_hour1"] = static_cast<double>(hours.front().nodes);
        state.counters["nodes_hour24"] = static_cast<double>(hours.back().nodes);
        state.counters["timers_hour1"] = static_cast<double>(hours.front().timers);
        state.counters["timers_hour24"] = static_cast<double>(hours.back().timers);
        state.counters["bodies_hour1"] = static_cast<double>(hours.front().bodies);
        state.counters["bodies_hour24"] = static_cast<double>(hours.back().bodies);
        state.counters["heapMB_hour1"] = hours.front().heapMB;
        state.counters["heapMB_hour24"] = hours.back().heapMB;
        state.counters["residentMB_hour1"] = hours.front().residentMB;
        state.counters["residentMB_hour24"] = hours.back().residentMB;
    }
}
BENCHMARK(BM_Soak24VirtualHours)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vantiro
