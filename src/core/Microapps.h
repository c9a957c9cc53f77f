// The modes of the controller. Exactly one is current; its raw value is its
// position and its case name is what log lines and state dumps print.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vantiro {

enum class microapps : int {
    Intro,
    Home,
    Bookbag,
    Settings,
    Web,
    Art,
    Minigames,
    Camera,
    Selfie,
    Brush,
    Sticker,
    Decoration,
    Palette,
    Wand,
    Positioning,
    Scaling,
    Rotating,
    Coupon,
    Grab,
    Safari,
    AdvancedSettings,
    BackgroundMusic,
    Multiplayer,
    Cinematic,
    SaveLoad,
    Ruler,
    Clock,
    DevSettings,
    DevTools,
    ModelViewer,
    VR,
    Predict,
    Credits,
    FlightMode,
    MLTrainer,
    Advertisement,
};

inline constexpr int microappCount = 36;

// Every case in raw-value order, for tables and tests that walk all modes.
const std::array<microapps, microappCount>& allMicroapps();

// The case name as spelled ("Home", "AdvancedSettings").
std::string_view microappName(microapps app);
// The case for a name; nullopt for anything that is not a case name exactly.
std::optional<microapps> microappNamed(std::string_view name);
// The case for a raw value; nullopt outside 0..35.
std::optional<microapps> microappFromRaw(int raw);

inline constexpr int rawValue(microapps app) { return static_cast<int>(app); }

}  // namespace vantiro
