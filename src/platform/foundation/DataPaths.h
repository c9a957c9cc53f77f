// Where the system keeps what it writes: configuration (the settings store),
// documents (the world-map file), pictures (photos, snapshots, scans) and
// videos (screen recordings).
//
// By default the folders follow the XDG base directories:
//   config    $XDG_CONFIG_HOME/vantiro        (~/.config/vantiro)
//   documents $XDG_DATA_HOME/vantiro/documents (~/.local/share/vantiro/documents)
//   pictures  $XDG_PICTURES_DIR/Vantiro       (~/Pictures/Vantiro)
//   videos    $XDG_VIDEOS_DIR/Vantiro         (~/Videos/Vantiro)
// Empty or relative variables are ignored, as XDG asks. underRoot(dir) puts
// all four under one folder instead (tests, scripts, a second profile).
//
// The environment is a parameter so tests can drive it; nothing is created
// until ensureExists().
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vantiro {

struct DataPaths {
    std::filesystem::path config;
    std::filesystem::path documents;
    std::filesystem::path pictures;
    std::filesystem::path videos;

    // Returns a variable's value, or nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    static DataPaths fromEnvironment(const Environment& environment);
    // The process environment (getenv).
    static Environment processEnvironment();
    static DataPaths underRoot(const std::filesystem::path& root);

    // Creates every folder that is missing. False, with `error` and a log
    // line, when one cannot be made (for example a file is in the way).
    bool ensureExists(std::string* error = nullptr) const;
};

}  // namespace vantiro
