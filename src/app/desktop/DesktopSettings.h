// What the window remembers between runs: its size, the room, and where the
// device was. A small JSON file in the config folder; a missing or broken
// file gives the defaults (with a log line for a broken one), never a failure.
#pragma once

#include "app/ScriptCommand.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vantiro {

struct DesktopSettings {
    // A phone-shaped window that fits a 1080-line screen.
    int windowWidth = 430;
    int windowHeight = 900;
    std::optional<std::string> room;
    std::optional<script::DevicePose> pose;  // roll is always 0

    static constexpr const char* fileName = "desktop.json";

    static DesktopSettings load(const std::filesystem::path& file);
    // False, with a log line, when the file cannot be written.
    bool save(const std::filesystem::path& file) const;
};

}  // namespace vantiro
