/*
 * Turns environment variables, or one root folder, into four target paths and creates those
 * folders on request. fromEnvironment() puts each name through a lookup function, which
 * processEnvironment() backs with getenv, and appends fixed subfolders to what it finds. A
 * variable that gives no absolute folder falls back to a path under the home folder, and that in
 * turn to the current folder.
 */
#include "DataPaths.h"

#include "PlatformLog.h"

#include <cstdlib>
#include <system_error>

namespace vantiro {
namespace {

// An absolute folder from the variable, if it holds one.
std::optional<std::filesystem::path> absoluteFolder(const DataPaths::Environment& environment, const std::string& name) {
    const auto value = environment(name);
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path = *value;
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path homeFolder(const DataPaths::Environment& environment) {
    if (auto home = absoluteFolder(environment, "HOME")) return *home;
    platformLog("DataPaths::fromEnvironment()", "HOME is not set to an absolute folder; using the current folder");
    std::error_code error;
    auto current = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : current;
}

}  // namespace

DataPaths DataPaths::fromEnvironment(const Environment& environment) {
    const auto home = [&] { return homeFolder(environment); };
    // The fallback is worked out only when the variable is no use, so with all four variables set
    // HOME is never looked up. Without a usable HOME, the log line appears once for each folder
    // that falls back.
    const auto orHome = [&](const std::string& variable, const std::filesystem::path& fallback) {
        if (auto folder = absoluteFolder(environment, variable)) return *folder;
        return home() / fallback;
    };

    DataPaths paths;
    paths.config = orHome("XDG_CONFIG_HOME", ".config") / "vantiro";
    paths.documents = orHome("XDG_DATA_HOME", ".local/share") / "vantiro" / "documents";
    paths.pictures = orHome("XDG_PICTURES_DIR", "Pictures") / "Vantiro";
    paths.videos = orHome("XDG_VIDEOS_DIR", "Videos") / "Vantiro";
    return paths;
}

DataPaths::Environment DataPaths::processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str())) return std::string(value);
        return std::nullopt;
    };
}

DataPaths DataPaths::underRoot(const std::filesystem::path& root) {
    return DataPaths{root / "config", root / "documents", root / "pictures", root / "videos"};
}

bool DataPaths::ensureExists(std::string* error) const {
    // Stops at the first folder that fails; those made before it stay on disk.
    for (const auto* folder : {&config, &documents, &pictures, &videos}) {
        std::error_code fsError;
        std::filesystem::create_directories(*folder, fsError);
        // is_directory() resets fsError when it succeeds, so a clear fsError below means the path
        // exists as something else, or not at all, and the message says "not a folder".
        if (!fsError && std::filesystem::is_directory(*folder, fsError)) continue;
        const std::string message =
            "cannot create '" + folder->string() + "': " + (fsError ? fsError.message() : "not a folder");
        platformLog("DataPaths::ensureExists()", message);
        if (error) *error = message;
        return false;
    }
    return true;
}

}  // namespace vantiro
