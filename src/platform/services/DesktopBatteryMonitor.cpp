/*
 * Reads the charge from small text files on each query and caches nothing. batteryLevel() gives
 * the unknown level while monitoring is off, otherwise the system's reading, and the simulated
 * level when there is none.
 */
#include "platform/services/DesktopBatteryMonitor.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace vantiro {
namespace {

// Trailing spaces and carriage returns are cut so that the text compares and parses exactly. An
// empty file gives nullopt, a blank first line an empty string.
std::optional<std::string> firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

std::optional<int> parsePercent(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // stoi stops at the first character it cannot use: "85%" uses 2 of 3 characters and is
        // rejected. Empty text throws and ends as nullopt too.
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<float> DesktopBatteryMonitor::readSystemLevel() const {
    std::error_code error;
    std::vector<std::filesystem::path> supplies;
    // The error_code forms do not throw on a missing or unreadable folder; the loop just ends with
    // what it has.
    for (std::filesystem::directory_iterator it(root_, error), end; !error && it != end; it.increment(error)) {
        supplies.push_back(it->path());
    }
    // Sorted, so "BAT0" wins over "BAT1" whatever order the folder lists.
    std::sort(supplies.begin(), supplies.end());
    for (const auto& supply : supplies) {
        if (firstLine(supply / "type") != std::optional<std::string>("Battery")) continue;
        const auto capacity = firstLine(supply / "capacity");
        // A battery without a usable capacity is passed over, and the next one gets its chance.
        if (!capacity) continue;
        if (const auto percent = parsePercent(*capacity)) {
            // 85 gives 0.85, and a reading of 103 is held at 1.0.
            return std::clamp(static_cast<float>(*percent) / 100.0f, 0.0f, 1.0f);
        }
    }
    return std::nullopt;
}

float DesktopBatteryMonitor::batteryLevel() const {
    if (!enabled_) return kUnknownBatteryLevel;
    return readSystemLevel().value_or(simulatedLevel_);
}

void DesktopBatteryMonitor::setSimulatedLevel(float level) {
    simulatedLevel_ = std::clamp(level, 0.0f, 1.0f);
}

}  // namespace vantiro
