// What the writer that the crash test kills saves, generation after
// generation, through the same classes the program uses: the settings store,
// Slot A's world map, photos and screen recordings. Every file carries its
// generation and a body derived from it, so a reader can tell a whole file of
// some generation from a torn or mixed one.
#pragma once

#include "platform/foundation/DataPaths.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantiro::testing {

struct CrashFiles {
    DataPaths paths;
    std::filesystem::path settings;  // the settings store
    std::filesystem::path worldMap;  // Slot A's world map, where the program looks for it

    static CrashFiles under(const std::filesystem::path& root);
};

// Saves forever, starting one past the generation the settings hold; each
// round writes the settings, the world map and a photo, every third round
// also a short recording; old photos and recordings are pruned so the
// folders stay small. `firstWrite` (0 to 3, in that order) picks which write
// leads every round, so early kills land in each kind of write. One byte
// goes to `progressFd` once the settings are loaded, just before the first
// write, and one after each write (or skipped recording), so the test can
// let a chosen number of writes finish before it kills. Never returns.
[[noreturn]] void writeGenerationsForever(const CrashFiles& files, int firstWrite, int progressFd);

// The generation a file holds (0 when there is no file), or what is wrong with it.
struct GenerationFound {
    std::int64_t generation = 0;
    std::optional<std::string> fault;
};
GenerationFound settingsGeneration(const CrashFiles& files);
GenerationFound worldMapGeneration(const CrashFiles& files);
// One line per photo or recording under its final name that is not whole.
// A final name is never written again once it appears, so files named in
// `checked` are skipped and the ones checked now are added.
std::vector<std::string> photoFaults(const CrashFiles& files, std::set<std::filesystem::path>& checked);
std::vector<std::string> recordingFaults(const CrashFiles& files, std::set<std::filesystem::path>& checked);

// Frames in each recording the writer makes.
inline constexpr int kFramesPerRecording = 6;

}  // namespace vantiro::testing
