// Map: the bodies each generation writes; the writer's rounds; the checks.
#include "CrashWriter.h"

#include "Mp4Probe.h"
#include "platform/ar/ARWorldMap.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Image.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/FfmpegScreenRecorder.h"
#include "platform/services/FolderPhotoLibrary.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace vantiro::testing {
namespace fs = std::filesystem;
namespace {

// The generation and the body made from it are stored under separate keys in one settings file. A
// file that mixes two saves shows up as a number whose body does not fit.
constexpr const char* kGenerationKey = "crashTest.generation";
constexpr const char* kBodyKey = "crashTest.body";
constexpr int kPhotoSide = 96;
constexpr int kVideoWidth = 64, kVideoHeight = 96;

// Big enough that a write takes a while, so kills land inside writes.
std::string settingsBody(std::int64_t generation) {
    // Each letter follows from the generation and its index: generation 1 starts at 'a' + 7, so
    // "hijk". The next generation shifts every letter by 7, so neighbouring bodies differ at each
    // position; the pattern repeats after 26 generations.
    std::string body(64 * 1024, ' ');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (generation * 7 + static_cast<std::int64_t>(i)) % 26);
    return body;
}

std::vector<std::uint8_t> mapBlob(std::int64_t generation) {
    std::vector<std::uint8_t> blob(512 * 1024);
    // Wraps at 256. Generation 1 gives 31, 44, 57 and so on, and each further generation adds 31
    // to every byte.
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<std::uint8_t>(generation * 31 + static_cast<std::int64_t>(i) * 13);
    return blob;
}

// The first pixel holds the generation; every other pixel follows from it.
Image photoOf(std::int64_t generation) {
    Image image(kPhotoSide, kPhotoSide);
    // Fills all bytes first; the loop below then overwrites the first four with the generation,
    // lowest byte first. Generation 300 gives 44, 1, 0, 0, and byte 4 is 300 + 20 modulo 256,
    // which is 64. Swapping the two steps would destroy the stored number.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(generation + static_cast<std::int64_t>(i) * 5);
    const auto g = static_cast<std::uint32_t>(generation);
    for (int b = 0; b < 4; ++b) image.pixels[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(g >> (8 * b));
    return image;
}

std::int64_t generationInPhoto(const Image& image) {
    // Reverses the byte order used by photoOf, so 44, 1, 0, 0 gives 300 again. The image must have
    // at least one pixel.
    std::uint32_t g = 0;
    for (int b = 0; b < 4; ++b) g |= static_cast<std::uint32_t>(image.pixels[static_cast<std::size_t>(b)]) << (8 * b);
    return g;
}

// Visible files in `folder` with `extension`, oldest name first.
std::vector<fs::path> finalFiles(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Names that begin with a dot are temporaries of unfinished writes and must not be judged
        // as finished files.
        if (!name.starts_with(".") && entry.path().extension() == extension) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void keepNewest(const fs::path& folder, const std::string& extension, std::size_t count) {
    auto files = finalFiles(folder, extension);
    std::error_code ec;
    // Adding count on the left avoids the unsigned wrap-around of size minus count when there are
    // fewer files than that. With six files and a count of 4, indices 0 and 1 are removed.
    for (std::size_t i = 0; i + count < files.size(); ++i) fs::remove(files[i], ec);
}

template <typename Done>
void pump(FfmpegScreenRecorder& recorder, Done done) {
    // The recorder's callbacks set the flag that done() reads, and update has to be called again
    // and again for them to arrive.
    while (!done()) {
        recorder.update(0.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void record(const CrashFiles& files, std::int64_t generation) {
    FfmpegScreenRecorder::Options options;
    options.folder = files.paths.videos;
    options.video = {kVideoWidth, kVideoHeight, 30};
    options.opener = [](const fs::path&) -> std::optional<std::string> { return std::nullopt; };
    FfmpegScreenRecorder recorder(options);
    // The callbacks capture these flags by reference, so this function must not return before both
    // have been waited for.
    bool started = false, stopped = false;
    recorder.startRecording([&](std::optional<std::string> error) {
        if (error) std::_Exit(3);
        started = true;
    });
    pump(recorder, [&] { return started; });
    // Every byte of the picture is the generation modulo 256, and the same buffer serves for each
    // frame.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kVideoWidth) * kVideoHeight * 4, static_cast<std::uint8_t>(generation));
    for (int frame = 0; frame < kFramesPerRecording; ++frame) {
        // Times are spaced for the 30 frames a second set in the options, so frame 15 falls at 0.5
        // seconds. recordingFaults expects the finished file to hold exactly kFramesPerRecording
        // frames.
        const double time = frame / 30.0;
        if (recorder.takesFrameAt(time)) recorder.pushFrame(rgba.data(), kVideoWidth, kVideoHeight, false, time);
    }
    recorder.stopRecording([&](bool, std::optional<std::string>) { stopped = true; });
    pump(recorder, [&] { return stopped; });
}

}  // namespace

CrashFiles CrashFiles::under(const fs::path& root) {
    CrashFiles files;
    files.paths = DataPaths::underRoot(root);
    files.settings = UserDefaults::fileIn(files.paths.config);
    // The program's own start at the end of the test looks for this map too and must report slot A
    // as filled.
    files.worldMap = files.paths.documents / "worldMapURLA";
    return files;
}

void writeGenerationsForever(const CrashFiles& files, int firstWrite, int progressFd) {
    // This function never returns: the forked child ends by SIGKILL or by one of these exits. The
    // codes tell the steps apart: 2 folders, 3 start of a recording, 4 settings, 5 world map, 6
    // photo. _Exit also skips the exit handlers and static destructors inherited from the test
    // process.
    if (!files.paths.ensureExists()) std::_Exit(2);
    SystemClock systemClock;
    UserDefaults defaults(files.settings, systemClock);
    FolderPhotoLibrary photos(files.paths.pictures);
    // Once the test has heard enough it stops reading; later news is dropped.
    std::signal(SIGPIPE, SIG_IGN);
    // One byte is one piece of news. The test counts the bytes and ignores their value. With
    // SIGPIPE ignored, writing to a closed pipe returns an error instead of ending the writer.
    const auto tell = [progressFd] {
        if (::write(progressFd, "w", 1) < 0) return;
    };
    // The first byte reports that start-up is over, before anything is saved.
    tell();
    // Carries on one after the last saved generation. If settings hold 7 and a kill came after map
    // 8 was saved, the next writer starts at 8 again, so the map's generation can repeat but not
    // go back.
    for (auto generation = static_cast<std::int64_t>(defaults.doubleForKey(kGenerationKey)) + 1;; ++generation) {
        for (int step = 0; step < 4; ++step) {
            // Rotates the order by firstWrite: 2 gives photo, recording, settings, map. The test
            // passes a different start for each kill in turn, so even a writer that is killed
            // early gets to each kind of file.
            switch ((firstWrite + step) % 4) {
            case 0:
                // Number and body are both set before the one synchronize call, so that a finished
                // save holds a matching pair.
                defaults.setDouble(kGenerationKey, static_cast<double>(generation));
                defaults.setObject(kBodyKey, settingsBody(generation));
                if (!defaults.synchronize()) std::_Exit(4);
                break;
            case 1: {
                ARWorldMap map;
                map.roomName = "living room";
                map.records.push_back({"", "crashTest", std::to_string(generation), mapBlob(generation)});
                // A truthy result means that the save failed.
                if (map.save(files.worldMap)) std::_Exit(5);
                break;
            }
            case 2:
                photos.saveImage(photoOf(generation), [](std::optional<std::string> error) {
                    if (error) std::_Exit(6);
                });
                keepNewest(files.paths.pictures, ".png", 4);
                break;
            default:
                // Only generations 3, 6, 9 and so on record. In the others this step writes
                // nothing but still sends its byte, so a byte does not always stand for a saved
                // file.
                if (generation % 3 == 0) {
                    record(files, generation);
                    keepNewest(files.paths.videos, ".mp4", 2);
                }
            }
            tell();
        }
    }
}

GenerationFound settingsGeneration(const CrashFiles& files) {
    std::error_code ec;
    // No file is no fault, since a kill can come before the first save. A file that vanished later
    // is still caught, because generation 0 is then lower than the one the test remembers.
    if (!fs::exists(files.settings, ec)) return {};
    ManualClock clock;
    const UserDefaults defaults(files.settings, clock);
    // A store that cannot be read is moved aside when loaded.
    if (!fs::exists(files.settings, ec)) return {0, "the settings file was unreadable and was set aside"};
    const auto generation = static_cast<std::int64_t>(defaults.doubleForKey(kGenerationKey));
    const auto body = defaults.objectForKey(kBodyKey);
    // The expected body is computed afresh from the stored number. The type is tested before
    // std::get, which would throw for a value that is not a string.
    if (!body || !std::holds_alternative<std::string>(*body) || std::get<std::string>(*body) != settingsBody(generation)) {
        return {generation, "the settings of generation " + std::to_string(generation) + " hold another generation's body"};
    }
    return {generation, std::nullopt};
}

GenerationFound worldMapGeneration(const CrashFiles& files) {
    std::error_code ec;
    if (!fs::exists(files.worldMap, ec)) return {};
    const WorldMapResult loaded = ARWorldMap::load(files.worldMap);
    if (!loaded.ok()) return {0, "the world map does not load: " + loaded.error().message};
    const auto& records = loaded.map().records;
    // Checked before records[0] is read; the writer puts exactly one record into each map.
    if (records.size() != 1) return {0, "the world map holds " + std::to_string(records.size()) + " records"};
    const std::int64_t generation = std::stoll(records[0].data);
    if (records[0].blob != mapBlob(generation)) {
        return {generation, "the world map of generation " + std::to_string(generation) + " holds another body"};
    }
    return {generation, std::nullopt};
}

std::vector<std::string> photoFaults(const CrashFiles& files, std::set<fs::path>& checked) {
    std::vector<std::string> faults;
    for (const auto& file : finalFiles(files.paths.pictures, ".png")) {
        // The set belongs to the caller and lives across all kills, so each file is decoded once,
        // after the first kill that finds it, and not again.
        if (!checked.insert(file).second) continue;
        std::string error;
        const auto image = readPng(file, &error);
        if (!image) {
            faults.push_back(file.filename().string() + ": " + error);
        } else if (image->pixels != photoOf(generationInPhoto(*image)).pixels) {
            faults.push_back(file.filename().string() + ": pixels of no single generation");
        }
    }
    return faults;
}

std::vector<std::string> recordingFaults(const CrashFiles& files, std::set<fs::path>& checked) {
    std::vector<std::string> faults;
    for (const auto& file : finalFiles(files.paths.videos, ".mp4")) {
        if (!checked.insert(file).second) continue;
        std::string error;
        const auto facts = probeMp4(file, -1, &error);
        if (!facts) {
            faults.push_back(file.filename().string() + ": " + error);
        } else if (facts->frames != kFramesPerRecording) {
            // The file can be read, but its frame count differs from what record pushes for a
            // complete recording.
            faults.push_back(file.filename().string() + ": " + std::to_string(facts->frames) + " frames");
        }
    }
    return faults;
}

}  // namespace vantiro::testing
