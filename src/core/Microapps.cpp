/*
 * Converts modes to and from their names and raw numbers. It all rests on the enum running without
 * gaps from 0 to `microappCount` - 1, so a raw value doubles as an index into the name table.
 * Adding or moving a mode means changing the enum, the count and the table together.
 */
#include "core/Microapps.h"

namespace vantiro {

namespace {

// Position is the only link to the enum: entry 13 must be "Wand" because `Wand` is 13. Too few
// names still compile, leaving empty ones at the end.
constexpr std::array<std::string_view, microappCount> kNames = {
    "Intro",        "Home",        "Bookbag",  "Settings",    "Web",         "Art",
    "Minigames",    "Camera",      "Selfie",   "Brush",       "Sticker",     "Decoration",
    "Palette",      "Wand",        "Positioning", "Scaling",  "Rotating",    "Coupon",
    "Grab",         "Safari",      "AdvancedSettings", "BackgroundMusic", "Multiplayer", "Cinematic",
    "SaveLoad",     "Ruler",       "Clock",    "DevSettings", "DevTools",    "ModelViewer",
    "VR",           "Predict",     "Credits",  "FlightMode",  "MLTrainer",   "Advertisement",
};

constexpr std::array<microapps, microappCount> makeAll() {
    std::array<microapps, microappCount> all{};
    for (int i = 0; i < microappCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<microapps>(i);
    return all;
}

constexpr std::array<microapps, microappCount> kAll = makeAll();

}  // namespace

const std::array<microapps, microappCount>& allMicroapps() { return kAll; }

std::string_view microappName(microapps app) {
    const int raw = rawValue(app);
    // Catches values cast from outside the range before they index the table.
    if (raw < 0 || raw >= microappCount) return "?";
    return kNames[static_cast<std::size_t>(raw)];
}

std::optional<microapps> microappNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<microapps>(i);
    }
    return std::nullopt;
}

std::optional<microapps> microappFromRaw(int raw) {
    if (raw < 0 || raw >= microappCount) return std::nullopt;
    return static_cast<microapps>(raw);
}

}  // namespace vantiro
