// The settings file: <config>/defaults.json, read when the store is made.
// Any bytes must load (or be set aside as corrupt, leaving an empty store),
// and what loaded must be written back and read again as the same values
// (dates to the microsecond the file keeps, or to what a double holds of it
// far from 1970), and written once more as the very same file.
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "FuzzSupport.h"

namespace {

using vantiro::fuzz::scratch;

bool sameValue(const vantiro::UserDefaults::Value& a, const vantiro::UserDefaults::Value& b) {
    const auto* dateA = std::get_if<vantiro::Date>(&a);
    const auto* dateB = std::get_if<vantiro::Date>(&b);
    if (dateA && dateB) {
        const double seconds = std::abs(dateA->secondsSince1970());
        const double spacing = std::nextafter(seconds, INFINITY) - seconds;
        return std::abs(dateA->timeIntervalSince(*dateB)) <= 0.5e-6 + spacing;
    }
    return a == b;
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantiro::fuzz::silencePlatformLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vantiro::ManualClock clock;
    const auto file = scratch().holdOnly("defaults.json", data, size);
    vantiro::UserDefaults store(file, clock);
    const auto& loaded = store.dictionaryRepresentation();
    if (loaded.empty()) return 0;
    if (!store.synchronize()) __builtin_trap();
    const std::string writtenFirst = contentsOf(file);
    vantiro::UserDefaults reread(file, clock);
    const auto& back = reread.dictionaryRepresentation();
    if (back.size() != loaded.size()) __builtin_trap();
    for (const auto& [key, value] : loaded) {
        const auto found = back.find(key);
        if (found == back.end() || !sameValue(value, found->second)) __builtin_trap();
    }
    if (!reread.synchronize() || contentsOf(file) != writtenFirst) __builtin_trap();
    return 0;
}
