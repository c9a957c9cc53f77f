/*
 * Reads and writes the desktop window's settings as a JSON file. load starts from the defaults and
 * takes window, room and pose each on its own, so one bad entry doesn't cost the others. save
 * writes the same keys that load looks for.
 */
#include "DesktopSettings.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/PlatformLog.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace vantiro {
namespace {

// Both limits are inclusive and apply to width and height alike.
constexpr int kSmallestWindow = 100;
constexpr int kLargestWindow = 16384;

bool finiteNumber(const nlohmann::json& value) {
    // The type is tested first because get<double> throws on a string or null.
    return value.is_number() && std::isfinite(value.get<double>());
}

}  // namespace

DesktopSettings DesktopSettings::load(const std::filesystem::path& file) {
    DesktopSettings settings;
    std::ifstream in(file, std::ios::binary);
    if (!in) return settings;  // the first run
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) {
        platformLog("DesktopSettings::load()", file.string() + " is not a JSON object; using the defaults");
        return settings;
    }
    if (const auto window = json.find("window"); window != json.end() && window->is_object()) {
        // A missing key yields null, which the integer test then rejects, as it does 1280.0.
        const auto width = window->value("width", nlohmann::json());
        const auto height = window->value("height", nlohmann::json());
        if (width.is_number_integer() && height.is_number_integer()) {
            const int w = width.get<int>();
            const int h = height.get<int>();
            // Both sides must fit or neither is taken: 1280 x 50 leaves the default size.
            if (w >= kSmallestWindow && h >= kSmallestWindow && w <= kLargestWindow && h <= kLargestWindow) {
                settings.windowWidth = w;
                settings.windowHeight = h;
            }
        }
    }
    if (const auto room = json.find("room"); room != json.end() && room->is_string() && !room->get<std::string>().empty()) {
        settings.room = room->get<std::string>();
    }
    if (const auto pose = json.find("pose"); pose != json.end() && pose->is_object()) {
        // Collected here first, so a pose with a missing or unusable number never reaches the
        // settings in part.
        float v[5] = {};
        bool complete = true;
        const char* keys[] = {"x", "y", "z", "yaw", "pitch"};
        for (int k = 0; k < 5; ++k) {
            const auto value = pose->value(keys[k], nlohmann::json());
            if (!finiteNumber(value)) {
                complete = false;
                break;
            }
            v[k] = value.get<float>();
        }
        // The sixth value isn't stored in the file and always loads as 0.
        if (complete) settings.pose = script::DevicePose{v[0], v[1], v[2], v[3], v[4], 0.0f};
    }
    return settings;
}

bool DesktopSettings::save(const std::filesystem::path& file) const {
    nlohmann::json json = {{"window", {{"width", windowWidth}, {"height", windowHeight}}}};
    // An unset room or pose leaves its key out, and load then leaves it at its default.
    if (room) json["room"] = *room;
    if (pose) json["pose"] = {{"x", pose->x}, {"y", pose->y}, {"z", pose->z}, {"yaw", pose->yaw}, {"pitch", pose->pitch}};
    std::string error;
    if (!writeFileAtomically(file, json.dump(2) + "\n", &error)) {
        platformLog("DesktopSettings::save()", "cannot write " + file.string() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace vantiro
