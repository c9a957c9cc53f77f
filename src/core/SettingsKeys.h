// Every key the system keeps in the settings store, with its kind and what
// its absence reads as. The store itself (UserDefaults) applies the absent
// values; this table is what a reader or a state dump walks.
#pragma once

#include <array>
#include <string_view>

namespace vantiro {

enum class SettingKind { boolean, number, date, removableBoolean };

struct SettingKey {
    std::string_view key;
    SettingKind kind;
    // "false", "0" or "nil".
    std::string_view absentMeans;
};

inline constexpr std::array<SettingKey, 25> kSettingKeys = {{
    {"introTutComplete", SettingKind::boolean, "false"},
    {"artTutComplete", SettingKind::boolean, "false"},
    {"predictTutComplete", SettingKind::boolean, "false"},
    {"minigamesTutComplete", SettingKind::boolean, "false"},
    {"stickerTutComplete", SettingKind::boolean, "false"},
    {"decorationTutComplete", SettingKind::boolean, "false"},
    {"brushTutComplete", SettingKind::boolean, "false"},
    {"settingsTutComplete", SettingKind::boolean, "false"},
    {"advancedSettingsTutComplete", SettingKind::boolean, "false"},
    {"cinematicTutComplete", SettingKind::boolean, "false"},
    {"rulerTutComplete", SettingKind::boolean, "false"},
    {"vrTutComplete", SettingKind::boolean, "false"},
    {"leftyMode", SettingKind::boolean, "false"},
    {"centiMode", SettingKind::boolean, "false"},
    {"universalTimeValue", SettingKind::number, "0"},
    {"countingDown", SettingKind::removableBoolean, "false"},
    {"startTime", SettingKind::date, "nil"},
    {"pausedTime", SettingKind::date, "nil"},
    {"paused", SettingKind::removableBoolean, "nil"},
    {"pauseDuration", SettingKind::number, "0"},
    {"millisecsDisabled", SettingKind::boolean, "false"},
    {"vrSoundscapeMuted", SettingKind::boolean, "false"},
    {"worldMapSavedA", SettingKind::date, "nil"},
    {"worldMapSavedB", SettingKind::date, "nil"},
    {"worldMapSavedC", SettingKind::date, "nil"},
}};

// The order in which the tutorial erase writes its twelve keys.
inline constexpr std::array<std::string_view, 12> kTutorialEraseOrder = {
    "stickerTutComplete", "decorationTutComplete", "brushTutComplete",  "introTutComplete",
    "vrTutComplete",      "artTutComplete",        "predictTutComplete", "minigamesTutComplete",
    "cinematicTutComplete", "rulerTutComplete",    "settingsTutComplete", "advancedSettingsTutComplete",
};

}  // namespace vantiro
