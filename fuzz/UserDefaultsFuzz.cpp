// The settings file: <config>/defaults.json, read when the store is made.
// Any bytes must load (or be set aside as corrupt, leaving an empty store),
// and what loaded must be written back and read again as the same values
// (dates to the microsecond the file keeps).
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "FuzzSupport.h"

namespace {

using vantiro::fuzz::scratch;

bool sameValue(const vantiro::UserDefaults::Value& a, const vantiro::UserDefaults::Value& b) {
    const auto* dateA = std::get_if<vantiro::Date>(&a);
    const auto* dateB = std::get_if<vantiro::Date>(&b);
    if (dateA && dateB) return std::abs(dateA->timeIntervalSince(*dateB)) <= 1e-6;
    return a == b;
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
    const vantiro::UserDefaults reread(file, clock);
    const auto& back = reread.dictionaryRepresentation();
    if (back.size() != loaded.size()) __builtin_trap();
    for (const auto& [key, value] : loaded) {
        const auto found = back.find(key);
        if (found == back.end() || !sameValue(value, found->second)) __builtin_trap();
    }
    return 0;
}
