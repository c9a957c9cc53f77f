// vantiro_make_scenes OUTPUT_DIR [--list]: writes every scene file of the
// catalogue as glTF under OUTPUT_DIR (or lists the logical names).
#include <cstdio>
#include <filesystem>
#include <string>

#include "GltfWriter.h"
#include "SceneCatalogue.h"

int main(int argc, char** argv) {
    using namespace vantiro::content;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR | --list\n", argv[0]);
        return 2;
    }
    const std::string arg = argv[1];
    const std::vector<SceneEntry> scenes = allScenes();
    if (arg == "--list") {
        for (const SceneEntry& entry : scenes) std::printf("%s\n", entry.logicalName.c_str());
        return 0;
    }
    // Start clean so a renamed scene leaves no stale file behind (the
    // folder also holds the sound generator's files, so only .gltf go).
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::recursive_directory_iterator(std::filesystem::path(arg) / "art.scnassets", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".gltf") stale.push_back(it->path());
    }
    for (const std::filesystem::path& file : stale) std::filesystem::remove(file, ec);
    int failures = 0;
    for (const SceneEntry& entry : scenes) {
        std::string error;
        if (!writeGltf(entry.build(), std::filesystem::path(arg) / gltfPathFor(entry.logicalName), &error)) {
            std::fprintf(stderr, "vantiro_make_scenes: %s: %s\n", entry.logicalName.c_str(), error.c_str());
            ++failures;
        }
    }
    std::printf("vantiro_make_scenes: wrote %zu scene files\n", scenes.size() - static_cast<std::size_t>(failures));
    return failures == 0 ? 0 : 1;
}
