// Reads content/catalogue.json: the list of every content name the code may
// load, with what each generated file must hold.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::contenttest {

struct CatalogueEntry {
    std::string kind;  // scene, image, sound, font, data
    std::string name;  // as the code writes it
    std::string file;  // logical file under the content roots
    std::vector<std::string> nodes;    // scene: anywhere in the file
    std::vector<std::string> roots;    // scene: top-level nodes
    std::vector<std::string> aliases;  // image: other names of the same file
    double minSeconds = 0.0;           // sound
    double maxSeconds = 0.0;
};

// The logical file of an interface image: "images/<asset name>.png". Names
// the code writes with the extension ("Camera Final.png") find the same file.
std::string imageContentName(std::string_view assetName);

// nullopt with `error` set when the file is missing or malformed.
std::optional<std::vector<CatalogueEntry>> loadCatalogue(const std::filesystem::path& path, std::string* error);

}  // namespace vantiro::contenttest
