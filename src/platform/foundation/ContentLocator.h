// Finds what the system loads by name ("art.scnassets/#Agents/UFO3.scn",
// "rooms/living-room.json") under the content roots: generated content first
// (the build's output), then the committed content folder.
//
// Logical names come from code and from data files, so they are checked: an
// absolute name, or one with a ".." step, is refused rather than resolved.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

class ContentLocator {
public:
    explicit ContentLocator(std::vector<std::filesystem::path> roots);

    // Roots from the VANTIRO_CONTENT_DIR environment variable (a colon-separated
    // list), else the build's generated content and the source content folder.
    static ContentLocator fromEnvironment();

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    // False for absolute names, names with a ".." step, and empty names.
    static bool isSafeLogicalName(std::string_view logicalName);

    // The first existing file for the name, or nullopt (refused or missing).
    std::optional<std::filesystem::path> resolve(std::string_view logicalName) const;

    // The same with the name's extension replaced by each candidate in turn
    // (".scn" asked, ".gltf" or ".glb" found); the name as given is tried last.
    std::optional<std::filesystem::path> resolve(std::string_view logicalName,
                                                 std::initializer_list<std::string_view> extensions) const;

private:
    std::vector<std::filesystem::path> roots_;
};

}  // namespace vantiro
